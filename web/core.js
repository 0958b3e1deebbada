// The calculation core for the web page, compiled to WebAssembly (shop_core.mjs, .wasm): the
// fifteen field texts live in the module, and every rule of the calculators runs there. This is
// the only file the page imports. The module is imported when loadCore() is called, so that a page
// whose module cannot be fetched still runs and can say so.
//
//   const core = await loadCore();        // options go to createShopCore (e.g. locateFile, and
//                                         // wasmBinary, here also a promise of it; or
//                                         // wasmModule, a compiled module or a promise of one)
//   core.setField(0, '10'); core.setField(1, '8');
//   core.recalc(0);                       // 计算折扣
//   core.getField(2);                     // '8'
//   core.summary(0);                      // '根据您输入的 原价:10元 现价:8元　得出折扣为: 8折　【折扣实际钱数:2元】'
//
// Field indexes follow the main window: 0 Text1, 1 Text2, 2 Text3, 3 Label8, 4 Text4, 5 Text5,
// 6 Text6, 7 Label15, 8 Text7, 9 Text8, 10 Text9, 11 Label22, 12 Text10, 13 Text11, 14 Text12.
// Tabs: 0 计算折扣, 1 计算原价, 2 计算现价, 3 计算利润. Texts cross as UTF-16 code units, so any
// JavaScript string (lone surrogates included) comes back exactly as it was set.
//
// The summaries are written in a script: 0 Simplified (when none is given), 1 Taiwan's and 2 Hong
// Kong's Traditional, which scriptForLanguages chooses before the module loads, by the core's own
// rule (core/script.h; core.scriptForLanguage asks the module, for the test that both agree).
//   core.summary(0, 1);                   // '根據您輸入的　原價：10元　現價：8元　得出折扣為：8折　【折扣實際金額：2元】'
export const SIMPLIFIED = 0;
export const TAIWAN = 1;
export const HONG_KONG = 2;

// The rows of the rule that picks the script of a Chinese language, [language, script, region,
// texts], as core/script_rule.tsv has them: the build writes them in here (web/CMakeLists.txt).
export const SCRIPT_RULE = [];

// The script for a Chinese language, a POSIX locale name or a BCP 47 tag, as core::ScriptForChinese
// chooses it; undefined for a language that is not Chinese. Self-contained (it reads only its
// rule), so that the page's first script is built from its source.
export function scriptForChinese(language, rule = SCRIPT_RULE) {
  // ASCII letters only are lowered, as the core lowers them ('\u212A', the Kelvin sign, is no k).
  const lowered = String(language).split(/[.@]/)[0].replace(/[A-Z]/g, (letter) => letter.toLowerCase());
  const subtags = lowered.split(/[-_]/);
  let primary = subtags.shift();
  if (primary !== 'zh' && primary !== 'yue') return undefined;
  while (/^[a-z]{3}$/.test(subtags[0] ?? '')) { // zh-yue, zh-cmn
    if (subtags[0] === 'yue') primary = 'yue';
    subtags.shift();
  }
  const script = /^[a-z]{4}$/.test(subtags[0] ?? '') ? subtags.shift() : '';
  const region = /^(?:[a-z]{2}|[0-9]{3})$/.test(subtags[0] ?? '') ? subtags[0] : '';
  const fits = (pattern, subtag) => pattern === '*' || (pattern === '-' ? subtag === '' : pattern === subtag);
  const row = rule.find(([l, s, r]) => fits(l, primary) && fits(s, script) && fits(r, region));
  return { simplified: 0, taiwan: 1, hong_kong: 2 }[row?.[3] ?? 'simplified'];
}

// The script for one language: its own if it is Chinese, else Simplified.
export function scriptForLanguage(language) {
  return scriptForChinese(language) ?? SIMPLIFIED;
}

// The script for the browser's languages (navigator.languages): the first Chinese one decides.
export function scriptForLanguages(languages) {
  for (const language of languages) {
    const script = scriptForChinese(language);
    if (script !== undefined) return script;
  }
  return SIMPLIFIED;
}

// The page's texts in Traditional script, by the Simplified text as the page has it: Taiwan's,
// then Hong Kong's, as translations/texts.tsv has them: the build writes them in here
// (web/CMakeLists.txt).
export const TRADITIONAL = new Map([]);

// A text of the page in `script`; a text the table lacks stays as it is.
export function textIn(simplified, script) {
  return script === SIMPLIFIED ? simplified : (TRADITIONAL.get(simplified)?.[script - 1] ?? simplified);
}

// Code units turned into a string at a time: well below any engine's limit on arguments.
const kChunk = 8192;

// The loader's hook that instantiates a module already compiled (as it downloaded), and a promise
// that rejects if that fails: the loader would otherwise wait for it for good.
function fromCompiled(wasmModule) {
  let failed;
  const failure = new Promise((_, reject) => { failed = reject; });
  const instantiateWasm = (imports, receive) => {
    WebAssembly.instantiate(wasmModule, imports).then((instance) => receive(instance, wasmModule), failed);
    return {};
  };
  return { instantiateWasm, failure };
}

export async function loadCore(options = {}) {
  const [{ default: createShopCore }, wasmBinary, wasmModule] = await Promise.all([
    import('./shop_core.mjs'), options.wasmBinary, options.wasmModule]);
  const compiled = wasmModule && fromCompiled(wasmModule);
  const module = await Promise.race([
    createShopCore({ ...options, wasmBinary, instantiateWasm: compiled?.instantiateWasm }),
    ...(compiled ? [compiled.failure] : []),
  ]);

  const handIn = (text) => {
    const start = module._shop_incoming(text.length) >>> 1;
    const units = module.HEAPU16; // taken after the call, which may have grown the memory
    for (let i = 0; i < text.length; ++i) units[start + i] = text.charCodeAt(i);
  };
  const handOut = (address) => {
    const start = address >>> 1;
    const end = start + module._shop_outgoing_length();
    const units = module.HEAPU16;
    const pieces = [];
    for (let i = start; i < end; i += kChunk) {
      pieces.push(String.fromCharCode.apply(null, units.subarray(i, Math.min(i + kChunk, end))));
    }
    return pieces.join('');
  };

  return {
    setField(index, text) {
      handIn(String(text));
      module._shop_set_field(index);
    },
    getField: (index) => handOut(module._shop_get_field(index)),
    recalc: (tab) => module._shop_recalc(tab),
    summary: (tab, script = SIMPLIFIED) => handOut(module._shop_summary(tab, script)),
    shownSummary: (tab, script = SIMPLIFIED) => handOut(module._shop_shown_summary(tab, script)),
    scriptForLanguage(language) {
      handIn(String(language));
      return module._shop_script_for_language();
    },
  };
}
