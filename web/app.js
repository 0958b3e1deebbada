// The calculator page. The fields live in the page; each change of an input hands the tab's field
// texts to the calculation core (WebAssembly) and shows the result field and saving caption that
// it computed. Nothing is computed here.
import { loadCore, scriptForLanguages, textIn, HONG_KONG, SIMPLIFIED, TAIWAN } from './core.js';

// The core's WebAssembly, asked for by the page's first script (or here, where that did not run),
// before the core's JavaScript: the module's own loader would ask for it only once that has run.
// It is compiled as it downloads.
const wasmUrl = new URL('shop_core.wasm', import.meta.url);
const wasmModule = (window.coreWasm ?? fetch(wasmUrl)).then(async (response) => {
  if (!response.ok) throw new Error(`shop_core.wasm: ${response.status}`);
  try {
    return await WebAssembly.compileStreaming(response);
  } catch (error) {
    // Streaming takes only application/wasm (a TypeError): a server that calls it otherwise has
    // it asked for again and compiled whole.
    if (!(error instanceof TypeError)) throw error;
    return WebAssembly.compile(await (await fetch(wasmUrl)).arrayBuffer());
  }
});

// Each tab's fields in the core's order: first input, second input, result field, saving caption
// (the profit tab has none). The core numbers the fields of all tabs in one run from 0.
const TAB_FIELDS = [
  ['Text1', 'Text2', 'Text3', 'Label8'],
  ['Text4', 'Text5', 'Text6', 'Label15'],
  ['Text7', 'Text8', 'Text9', 'Label22'],
  ['Text10', 'Text11', 'Text12'],
];
const CALCULATE_BUTTONS = ['Command1', 'Command3', 'Command5', 'Command7'];
const CLEAR_BUTTONS = ['Command2', 'Command4', 'Command6', 'Command8'];
const INPUTS = [0, 1];
const OUTPUTS = [2, 3];

const byId = (id) => document.getElementById(id);
const fields = TAB_FIELDS.map((names) => names.map(byId));
const firstIndex = TAB_FIELDS.map((_, tab) => TAB_FIELDS.slice(0, tab).flat().length);
const tabs = [...document.querySelectorAll('[role="tab"]')];
const pages = tabs.map((tab) => byId(tab.getAttribute('aria-controls')));
const summary = byId('Summary');
const about = byId('About');

// The page is written in Simplified. Where the browser's first Chinese language is Taiwan's, Hong
// Kong's or Macau's, or asks for Traditional script, every text of the page is put into
// Traditional before it is first used: the captions, the tooltips and other attributes, the
// language, the manifest, the about view's pictures (their text is drawn in) and, through the
// core, the summaries.
const script = scriptForLanguages(navigator.languages ?? [navigator.language]);
const say = (text) => textIn(text, script);
// Each Traditional script's language, manifest and about view's pictures (the site build gives
// each file's name its digest).
const TRADITIONAL_FILES = {
  [TAIWAN]: ['zh-Hant-TW', 'manifest.zh-Hant-TW.webmanifest', 'pictures/zh-Hant-TW/image1.jpg', 'pictures/zh-Hant-TW/image2.jpg'],
  [HONG_KONG]: ['zh-Hant-HK', 'manifest.zh-Hant-HK.webmanifest', 'pictures/zh-Hant-HK/image1.jpg', 'pictures/zh-Hant-HK/image2.jpg'],
};
if (script !== SIMPLIFIED) {
  const [language, manifest, ...pictureFiles] = TRADITIONAL_FILES[script];
  document.documentElement.lang = language;
  document.querySelector('link[rel="manifest"]').href = manifest;
  const put = (text, write) => {
    if (say(text) !== text) write(say(text));
  };
  const walker = document.createTreeWalker(document.documentElement, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) put(node.data, (text) => { node.data = text; });
  for (const element of document.querySelectorAll('[title], [alt], [aria-label], meta[name="description"]')) {
    for (const name of ['title', 'alt', 'aria-label', 'content']) {
      const text = element.getAttribute(name);
      if (text !== null) put(text, (translated) => element.setAttribute(name, translated));
    }
  }
  about.querySelectorAll('img[data-src]').forEach((picture, i) => { picture.dataset.src = pictureFiles[i]; });
}
// The page, now in its script, is shown (app.css), with the focus it could not take while hidden.
if ('translating' in document.documentElement.dataset) {
  delete document.documentElement.dataset.translating;
  if (document.activeElement === document.body) tabs[0].focus();
}

const textOf = (field) => (field instanceof HTMLInputElement ? field.value : field.textContent);
function show(field, text) {
  if (textOf(field) === text) return; // keeps the caret where it is
  if (field instanceof HTMLInputElement) field.value = text;
  else field.textContent = text;
}

let core = null;
const changedBeforeReady = new Set();
const ready = loadCore({ wasmModule }).then(
  (loaded) => {
    core = loaded;
    for (const tab of changedBeforeReady) recalc(tab);
    changedBeforeReady.clear();
    performance.mark('core-ready');
    document.documentElement.dataset.core = 'ready';
  },
  // Without the core nothing can be computed: the page says so in place of the results, and the
  // Calculate buttons are disabled. Trying again loads the page anew.
  () => {
    document.documentElement.dataset.core = 'failed';
    for (const id of CALCULATE_BUTTONS) byId(id).disabled = true;
    byId('CoreFailed').hidden = false;
  },
);
byId('Retry').addEventListener('click', () => location.reload());

// Hands a field text to the core unless it already has it: a field with megabytes pasted into
// it is copied once, not on every keystroke in the other field.
const written = [];
function write(index, text) {
  if (written[index] === text) return;
  core.setField(index, text);
  written[index] = text;
}

// The tab's recomputation: every field of the tab goes to the core, the results come back.
function recalc(tab) {
  if (!core) {
    changedBeforeReady.add(tab);
    return;
  }
  fields[tab].forEach((field, i) => write(firstIndex[tab] + i, textOf(field)));
  core.recalc(tab);
  for (const i of OUTPUTS) {
    if (!fields[tab][i]) continue;
    written[firstIndex[tab] + i] = core.getField(firstIndex[tab] + i);
    show(fields[tab][i], written[firstIndex[tab] + i]);
  }
}

// Screen readers hear the tab's result once typing has paused, not at every key press.
const ANNOUNCE_AFTER_MS = 700;
let announcing;
function announceLater(tab) {
  clearTimeout(announcing);
  announcing = setTimeout(() => {
    const [, , result, saving] = fields[tab];
    const caption = document.querySelector(`label[for="${result.id}"]`).textContent;
    // No space after a full-width colon, as Traditional captions end.
    const gap = caption.endsWith('\uFF1A') ? '' : ' ';
    let text = `${caption}${gap}${result.value || say('无结果')}`;
    if (saving?.textContent) text += `${say('，折扣实际钱数')} ${saving.textContent} ${say('元')}`;
    byId('Announcement').textContent = text;
  }, ANNOUNCE_AFTER_MS);
}

// Recomputes and, with 确认提示 ticked, says what was computed in one sentence.
async function calculate(tab) {
  await ready;
  if (!core) return;
  recalc(tab);
  if (!byId('Confirm').checked) return;
  summary.dataset.tab = tab;
  byId('SummaryText').textContent = core.shownSummary(tab, script);
  summary.showModal();
}

// Empties the tab. The result field and saving caption end empty too, so there is nothing left
// to compute.
function clear(tab) {
  changedBeforeReady.delete(tab);
  for (const field of fields[tab]) show(field, '');
}

function select(index) {
  tabs.forEach((tab, i) => {
    const selected = i === index;
    tab.setAttribute('aria-selected', String(selected));
    tab.tabIndex = selected ? 0 : -1;
    pages[i].hidden = !selected;
  });
  tabs[index].focus();
}
const selectedTab = () => tabs.findIndex((tab) => tab.getAttribute('aria-selected') === 'true');
const step = (by) => (selectedTab() + by + tabs.length) % tabs.length;

fields.forEach((tabFields, tab) => {
  for (const i of INPUTS) {
    tabFields[i].addEventListener('input', () => {
      recalc(tab);
      if (core) announceLater(tab);
    });
  }
  byId(CALCULATE_BUTTONS[tab]).addEventListener('click', () => calculate(tab));
  byId(CLEAR_BUTTONS[tab]).addEventListener('click', () => clear(tab));
});

tabs.forEach((tab, i) => tab.addEventListener('click', () => select(i)));
byId('SSTab1').addEventListener('keydown', (event) => {
  const target = { ArrowRight: step(1), ArrowLeft: step(-1), Home: 0, End: tabs.length - 1 }[event.key];
  if (target === undefined || event.ctrlKey || event.altKey) return;
  event.preventDefault();
  select(target);
});
// Ctrl+Tab and Ctrl+PgDn go to the next tab, with Shift or PgUp to the one before, wherever the
// focus is, where the browser leaves these keys to the page.
document.addEventListener('keydown', (event) => {
  if (!event.ctrlKey || event.altKey || summary.open || about.open) return;
  const by = { Tab: event.shiftKey ? -1 : 1, PageDown: 1, PageUp: -1 }[event.key];
  if (by === undefined) return;
  event.preventDefault();
  select(step(by));
});

// A touch screen shows no tooltip: a tap on 顶置 shows why it is unavailable, the next tap
// anywhere hides it.
const pinReason = byId('PinUnavailable');
document.addEventListener('click', (event) => {
  pinReason.hidden = !pinReason.hidden || !byId('Check1').contains(event.target);
});

byId('SummaryOk').addEventListener('click', () => summary.close());
// Ctrl+C in the message copies the whole sentence, also where the message shows it shortened.
summary.addEventListener('copy', (event) => {
  event.clipboardData.setData('text/plain', core.summary(Number(summary.dataset.tab), script));
  event.preventDefault();
});

// The about view's pictures load when it first opens, or sooner: see keepForOffline.
const pictures = [...about.querySelectorAll('img[data-src]')];
function loadPictures() {
  for (const picture of pictures.filter((picture) => picture.dataset.src)) {
    picture.src = picture.dataset.src;
    delete picture.dataset.src;
  }
}
byId('Label1').addEventListener('click', () => {
  loadPictures();
  about.showModal();
});
byId('AboutClose').addEventListener('click', () => about.close());

// Why the page cannot be used without a network, said under the calculator.
const NOT_STORED = {
  changed: '文件在传送途中被改动',
  failed: '离线副本未能下载或保存',
  refused: '浏览器未能启用离线功能',
};
function offlineUnavailable(reason) {
  const note = byId('OfflineUnavailable');
  note.textContent = `${say('离线使用不可用：')}${say(NOT_STORED[reason])}${say('。下次打开本页时会再试。')}`;
  note.hidden = false;
}

// Once the page computes and has loaded, the worker stores the build for use without a network,
// in the background. A page that did not come from the worker's cache (a first visit) first loads
// the about view's pictures, so that it holds them offline too; a page that came from the cache
// gets them from its own build's files when the view opens.
async function keepForOffline() {
  if (!navigator.serviceWorker?.controller) {
    loadPictures();
    await Promise.allSettled(pictures.map((picture) => picture.decode()));
  }
  // Only this page's own worker speaks for it: the origin's other workers (another copy of the app
  // in a folder around this one) reach its pages too.
  const worker = new URL('sw.js', document.baseURI).href;
  try {
    navigator.serviceWorker.addEventListener('message', (event) => {
      if (event.source?.scriptURL === worker && event.data?.notStored) offlineUnavailable(event.data.notStored);
    });
    await navigator.serviceWorker.register(worker);
  } catch {
    offlineUnavailable('refused');
  }
}
const loaded = new Promise((done) => {
  if (document.readyState === 'complete') done();
  else addEventListener('load', done);
});
Promise.all([ready, loaded]).then(keepForOffline);
