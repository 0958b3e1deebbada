// The calculation core for the web page, compiled to WebAssembly (shop_core.mjs, .wasm): the
// fifteen field texts live in the module, and every rule of the calculators runs there. This is
// the only file the page imports. The module is imported when loadCore() is called, so that a page
// whose module cannot be fetched still runs and can say so.
//
//   const core = await loadCore();        // options go to createShopCore (e.g. locateFile, and
//                                         // wasmBinary, here also a promise of it)
//   core.setField(0, '10'); core.setField(1, '8');
//   core.recalc(0);                       // 计算折扣
//   core.getField(2);                     // '8'
//   core.summary(0);                      // '根据您输入的 原价:10元 现价:8元　得出折扣为: 8折　【折扣实际钱数:2元】'
//
// Field indexes follow the main window: 0 Text1, 1 Text2, 2 Text3, 3 Label8, 4 Text4, 5 Text5,
// 6 Text6, 7 Label15, 8 Text7, 9 Text8, 10 Text9, 11 Label22, 12 Text10, 13 Text11, 14 Text12.
// Tabs: 0 计算折扣, 1 计算原价, 2 计算现价, 3 计算利润. Texts cross as UTF-16 code units, so any
// JavaScript string (lone surrogates included) comes back exactly as it was set.
// Code units turned into a string at a time: well below any engine's limit on arguments.
const kChunk = 8192;

export async function loadCore(options = {}) {
  const [{ default: createShopCore }, wasmBinary] = await Promise.all([import('./shop_core.mjs'), options.wasmBinary]);
  const module = await createShopCore({ ...options, wasmBinary });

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
    summary: (tab) => handOut(module._shop_summary(tab)),
    shownSummary: (tab) => handOut(module._shop_shown_summary(tab)),
  };
}
