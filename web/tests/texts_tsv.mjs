// Prints the page's texts as core/tests/opencc_check.py reads them: one a line, its Simplified,
// Taiwan's and Hong Kong's text separated by tabs.
import { TRADITIONAL } from '../core.js';

for (const [simplified, [taiwan, hongKong]] of TRADITIONAL) console.log(`${simplified}\t${taiwan}\t${hongKong}`);
