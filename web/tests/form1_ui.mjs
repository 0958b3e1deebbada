// Reads the desktop main window's definition (ui/main_window/form1.ui): every control's name,
// class, text and geometry, with its position also counted from the window's client area.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { REPO } from './browser.mjs';

const GEOMETRY = new Set(['x', 'y', 'width', 'height']);
const attribute = (attributes, name) => new RegExp(`${name}="([^"]*)"`).exec(attributes)?.[1];

export function readForm1() {
  const xml = readFileSync(join(REPO, 'ui/main_window/form1.ui'), 'utf8');
  const controls = new Map();
  const open = [];
  let property = null;
  let element = null;
  for (const [, closing, tag, attributes, empty, text] of xml.matchAll(/<(\/?)(\w+)([^>]*?)(\/?)>|([^<]+)/g)) {
    const control = open.at(-1);
    if (text !== undefined) {
      if (property === 'geometry' && GEOMETRY.has(element)) control[element] = Number(text);
      if ((property === 'text' || property === 'windowTitle') && element === 'string') control[property] = text;
    } else if (tag === 'widget') {
      if (closing) open.pop();
      else {
        const added = { name: attribute(attributes, 'name'), kind: attribute(attributes, 'class'), parent: control, text: '' };
        controls.set(added.name, added);
        open.push(added);
      }
    } else if (tag === 'property') {
      property = closing || empty ? null : attribute(attributes, 'name');
    } else {
      element = closing ? null : tag;
    }
  }
  for (const control of controls.values()) {
    control.left = control.x;
    control.top = control.y;
    for (let outer = control.parent; outer?.parent; outer = outer.parent) {
      control.left += outer.x;
      control.top += outer.y;
    }
  }
  return controls;
}

// The controls shown on tab `tab` (0 to 3), in the order of the definition.
export function controlsOfTab(controls, tab) {
  const page = controls.get(`SSTab1Page${tab}`);
  return [...controls.values()].filter((control) => {
    for (let outer = control.parent; outer; outer = outer.parent) if (outer === page) return true;
    return false;
  });
}
