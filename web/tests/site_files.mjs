// The built site's files by the names they have without a digest, and a copy's worker told of a
// file changed in the copy.
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

// The worker of the copy told the digest of its file at `path` anew, as the build would write it.
export function knownToWorker(copy, path) {
  const digest = createHash('sha256').update(readFileSync(join(copy, path))).digest('base64');
  const worker = join(copy, 'sw.js');
  const key = path === 'index.html' ? './' : `./${path}`;
  const entry = new RegExp(`"${key.replace(/[.]/g, '\\.')}":"[^"]*"`);
  writeFileSync(worker, readFileSync(worker, 'utf8').replace(entry, () => `"${key}":"${digest}"`));
}

// The path in the site of a file of the build, by its name without a digest (`app.js`,
// `pictures/image1.jpg`): the worker's list holds both.
export function builtPath(site, path) {
  const { files } = JSON.parse(readFileSync(join(site, 'sw.js'), 'utf8').match(/^const BUILD = (.*);$/m)[1]);
  const [, stem, extension] = path.match(/^(.*?)(\.[^./]+)$/);
  const found = Object.keys(files).map((name) => name.slice(2))
    .find((name) => name === path || new RegExp(`^${stem.replace(/\./g, '\\.')}\\.[0-9a-f]{8}${extension.replace('.', '\\.')}$`).test(name));
  if (!found) throw new Error(`no ${path} in the build in ${site}`);
  return found;
}
