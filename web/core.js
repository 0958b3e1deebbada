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
// then Hong Kong's. They are OpenCC's conversion (s2twp, s2hk) but where web/tests/reviewed_texts.tsv
// gives a reason for the region's own words; web_texts_opencc holds them to both.
export const TRADITIONAL = new Map([
  ['商品价格计算器：边输入边计算折扣、原价、现价和利润，离线可用，数据不离开本机',
    ['商品價格計算器：邊輸入邊計算折扣、原價、現價和利潤，離線可用，資料不離開本機',
      '商品價格計算器：邊輸入邊計算折扣、原價、現價和利潤，離線可用，數據不離開本機']],
  ['商品价格计算器', ['商品價格計算器', '商品價格計算器']],
  ['价格计算器', ['價格計算器', '價格計算器']],
  ['边输入边计算折扣、原价、现价和利润', ['邊輸入邊計算折扣、原價、現價和利潤', '邊輸入邊計算折扣、原價、現價和利潤']],
  ['计算部分未能加载，现在无法计算。', ['計算部分未能載入，現在無法計算。', '計算部分未能載入，現在無法計算。']],
  ['重试', ['重試', '重試']],
  ['计算', ['計算', '計算']],
  ['计算折扣', ['計算折扣', '計算折扣']],
  ['计算原价', ['計算原價', '計算原價']],
  ['计算现价', ['計算現價', '計算現價']],
  ['计算利润', ['計算利潤', '計算利潤']],
  ['原价:', ['原價：', '原價：']],
  ['现价:', ['現價：', '現價：']],
  ['折扣:', ['折扣：', '折扣：']],
  ['成本价:', ['成本價：', '成本價：']],
  ['销售价:', ['銷售價：', '銷售價：']],
  ['商品无优惠时的价格', ['商品無優惠時的價格', '商品無優惠時的價格']],
  ['商品优惠以后的价格', ['商品優惠以後的價格', '商品優惠以後的價格']],
  ['商品优惠后的价格', ['商品優惠後的價格', '商品優惠後的價格']],
  ['进货价格不包括运费', ['進貨價格不包括運費', '進貨價格不包括運費']],
  ['销售价格不包括运费', ['銷售價格不包括運費', '銷售價格不包括運費']],
  ['商品的利润', ['商品的利潤', '商品的利潤']],
  ['折扣得出为:', ['折扣得出為：', '折扣得出為：']],
  ['原价得出为:', ['原價得出為：', '原價得出為：']],
  ['现价得出为:', ['現價得出為：', '現價得出為：']],
  ['得出利润:', ['得出利潤：', '得出利潤：']],
  ['=：', ['=：', '=：']],
  ['元', ['元', '元']],
  ['清除数据', ['清除資料', '清除數據']],
  ['顶置', ['置頂', '置頂']],
  ['浏览器不允许网页将窗口保持在最前，顶置不可用',
    ['瀏覽器不允許網頁將視窗保持在最前，置頂不可用', '瀏覽器不允許網頁將視窗保持在最前，置頂不可用']],
  ['确认提示', ['確認提示', '確認提示']],
  ['作者微信：example_id', ['作者微信：example_id', '作者微信：example_id']],
  ['确定', ['確定', '確定']],
  ['关注作者更新，打赏作者', ['追蹤作者更新，贊助作者', '追蹤作者更新，打賞作者']],
  ['关闭', ['關閉', '關閉']],
  ['谢谢。感谢使用价格计算器，祝您购物愉快', ['謝謝。感謝使用價格計算器，祝您購物愉快', '謝謝。感謝使用價格計算器，祝您購物愉快']],
  ['关注更新。折扣、原价、现价、利润，边输入边计算。版本 1.3.3',
    ['追蹤更新。折扣、原價、現價、利潤，邊輸入邊計算。版本 1.3.3', '追蹤更新。折扣、原價、現價、利潤，邊輸入邊計算。版本 1.3.3']],
  ['无结果', ['無結果', '無結果']],
  ['，折扣实际钱数', ['，折扣實際金額', '，折扣實際金額']],
  ['离线使用不可用：', ['離線使用不可用：', '離線使用不可用：']],
  ['文件在传送途中被改动', ['檔案在傳送途中被改動', '檔案在傳送途中被改動']],
  ['离线副本未能下载或保存', ['離線副本未能下載或儲存', '離線副本未能下載或保存']],
  ['浏览器未能启用离线功能', ['瀏覽器未能啟用離線功能', '瀏覽器未能啓用離線功能']],
  ['。下次打开本页时会再试。', ['。下次開啟本頁時會再試。', '。下次打開本頁時會再試。']],
]);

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
