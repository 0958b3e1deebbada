// A node:test reporter that counts passed tests per browser engine, in one line such as
// "chromium 40/40, firefox 14/14, webkit 14/14". The cases of engines.test.mjs sit in one suite
// per engine; every other test file drives Chromium.
const ENGINES = ['chromium', 'firefox', 'webkit'];

export default async function* tally(source) {
  const counts = Object.fromEntries(ENGINES.map((engine) => [engine, { passed: 0, run: 0 }]));
  const add = (engine, outcomes) => {
    counts[engine].run += outcomes.length;
    counts[engine].passed += outcomes.filter(Boolean).length;
  };
  let inSuite = []; // outcomes of the tests of the top-level suite that is running
  for await (const { type, data } of source) {
    if (type !== 'test:pass' && type !== 'test:fail') continue;
    const passed = type === 'test:pass';
    if (data.details?.type !== 'suite') {
      if (data.nesting > 0) inSuite.push(passed);
      else add('chromium', [passed]);
    } else if (data.nesting === 0) {
      add(ENGINES.includes(data.name) ? data.name : 'chromium', inSuite);
      inSuite = [];
    }
  }
  yield `${ENGINES.map((engine) => `${engine} ${counts[engine].passed}/${counts[engine].run}`).join(', ')}\n`;
}
