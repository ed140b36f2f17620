// Writes the static site: the window's HTML and CSS generated from the description that also
// builds the Qt window (read from the build's own module, ringolo_controls()), the page's scripts, the
// module, the faces cut down to what the window shows, the icons and the service worker with its
// checked file list. Every file but index.html, sw.js and the manifest carries a hash of its
// content in its name, and beside each compressible file lie its .br and .gz copies.
// Usage: node build-page.mjs RINGOLO.WASM SOURCE-DIR OUTPUT-DIR [RINGOLO-CONTROLS.WASM]
// (the description's module; by default the one beside RINGOLO.WASM)
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { flowingCss, holdsWords, panelOrder, windowMedia } from './flowing-layout.mjs';
import { leanScript, leanStyle } from './lean-source.mjs';
import { RingoloModule } from './ringolo-module.js';

const [wasmPath, sourceDir, siteDir, controlsPath = path.join(path.dirname(wasmPath), 'ringolo-controls.wasm')] =
    process.argv.slice(2);
// The project from this script's place, so a build of other page sources still finds the tools.
const projectDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const fontDir = '/usr/share/fonts/truetype/liberation';
const fontLicence = '/usr/share/doc/fonts-liberation/copyright';

// The description comes from a module of its own, so the page's module need not carry it; the
// texts are written by the page's module, as the page writes them.
const description = await RingoloModule.load(fs.readFileSync(controlsPath));
const window = description.read(description.exports.ringolo_controls());
const ringolo = await RingoloModule.load(fs.readFileSync(wasmPath));
const byName = new Map([...window.controls, ...window.panel].map((c) => [c.name, c]));
const inPanel = new Set(window.panel.map((c) => c.name));
const everyControl = [...window.controls, ...window.panel];

// The initial texts through formatNumber with the page's own language's decimal comma, so the
// window shows them before the module has loaded; the page then writes them for the browser's.
ringolo.setSeparator(',');

const hex = (rgb) => '#' + rgb.toString(16).toUpperCase().padStart(6, '0');
const escape = (text) =>
    String(text).replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
const attributes = (pairs) =>
    Object.entries(pairs)
        .filter(([, v]) => v !== undefined && v !== false)
        .map(([k, v]) => (v === true ? ` ${k}` : ` ${k}="${escape(v)}"`))
        .join('');

// A line's box in pixels, and its ends inside that box: one pixel wide and high at least.
function lineBox(c) {
    const [x1, y1] = c.fromPx;
    const [x2, y2] = c.toPx;
    const left = Math.min(x1, x2);
    const top = Math.min(y1, y2);
    return {
        left, top, width: Math.abs(x2 - x1) + 1, height: Math.abs(y2 - y1) + 1,
        from: [x1 - left, y1 - top], to: [x2 - left, y2 - top],
    };
}

const ringNames = ['Shape2', 'Shape3', 'Shape4', 'Shape5'];
const ringColours = ringNames.map((name) => byName.get(name).fill);
const colourCode = ringolo.describe(ringColours);

const lastEditable = window.controls
    .filter((c) => c.kind === 'textbox' && !c.readOnly)
    .reduce((a, b) => (b.tabIndex > a.tabIndex ? b : a));

// The page's heading: the caption in the largest text that is not a button.
const title = window.controls
    .filter((c) => c.kind === 'label' && !c.clickable)
    .reduce((a, b) => ((b.font?.pointSize ?? 0) > (a.font?.pointSize ?? 0) ? b : a));

// ---- HTML ---------------------------------------------------------------------------------

// Each caption in a box of its own that follows the text's own size, which page.js watches:
// the control's box is the window's and keeps its size whatever the text does.
const caption = (c) => `<span class="text">${escape(c.caption)}</span>`;

const panelColumns = panelOrder(window.panel).columns;

function element(c) {
    const classes = [c.kind];
    if (panelColumns.has(c.name)) classes.push(`column-${panelColumns.get(c.name)}`);
    if (c.ownSize) classes.push('own-size');
    if (c.clickable) classes.push('clickable');
    const common = { id: c.name, class: classes.join(' ') };
    switch (c.kind) {
        case 'label': {
            if (c.clickable) {
                const toggle = c.name === window.panelToggle && { 'aria-expanded': 'false', 'aria-controls': 'MorePanel' };
                return `<button${attributes({ ...common, type: 'button', tabindex: c.tabIndex > 0 ? undefined : '-1', 'data-message': c.message || undefined, ...toggle })}>${caption(c)}</button>`;
            }
            // A prompt that names one box is its label; one that names a row of outputs is
            // their name through aria-labelledby.
            const named = everyControl.filter((b) => b.labelledBy === c.name);
            const box = named.length === 1 && !named[0].alsoLabelledBy ? named[0] : undefined;
            const tag = box ? 'label' : c === title ? 'h1' : 'span';
            return `<${tag}${attributes({ ...common, for: box?.name })}>${caption(c)}</${tag}>`;
        }
        case 'choice':
            return `<select${attributes({ ...common, autocomplete: 'off' })}>${c.choices
                .map((choice, i) => `<option${attributes({ value: choice, selected: i === c.chosen })}>${escape(choice)}</option>`)
                .join('')}</select>`;
        case 'textbox':
            if (inPanel.has(c.name)) return panelBox(c);
            return `<input${attributes({
                ...common,
                type: 'text',
                value: ringolo.format(c.number),
                'data-number': c.number,
                // The page's edit rule holds a user's edits to it (page.js).
                'data-limit': c.readOnly ? undefined : c.typedLimit,
                readonly: c.readOnly,
                tabindex: c.tabIndex > 0 ? undefined : '-1',
                autofocus: c.tabIndex === 1,
                inputmode: c.readOnly ? undefined : 'decimal',
                // An on-screen keyboard's Enter goes to the next box, and closes after the last.
                enterkeyhint: c.readOnly ? undefined : c === lastEditable ? 'done' : 'next',
                autocomplete: 'off',
                spellcheck: 'false',
                'aria-describedby': c.describedBy,
            })}>`;
        case 'button':
            return `<button${attributes({ ...common, type: 'button' })}>${caption(c)}</button>`;
        case 'shape':
            // The drawn resistor's body stands for the whole picture; page.js names it by its
            // colour words once there is a value.
            if (inPanel.has(c.name))
                return `<div${attributes({ ...common, hidden: true, 'data-fill': hex(c.fill),
                    ...(c === panelPicture
                        ? { role: 'img', 'data-ring-places': JSON.stringify(window.panelRingPlaces) }
                        : { 'aria-hidden': 'true' }) })}></div>`;
            return `<div${attributes({
                ...common,
                title: colourCode,
                hidden: !c.visible,
                'data-fill': hex(c.fill),
                ...(c.accessibleName
                    ? { role: 'img', 'aria-label': c.accessibleName, 'aria-describedby': 'ColourCode' }
                    : { 'aria-hidden': 'true' }),
            })}></div>`;
        case 'line': {
            const { width, height, from, to } = lineBox(c);
            // Pixel centres, so the one-pixel line covers the pixels the desktop's line does.
            return (
                `<svg${attributes({ ...common, 'aria-hidden': 'true', viewBox: `0 0 ${width} ${height}` })}>` +
                `<line x1="${from[0] + 0.5}" y1="${from[1] + 0.5}" x2="${to[0] + 0.5}" y2="${to[1] + 0.5}"/></svg>`
            );
        }
    }
    throw new Error(`unknown kind ${c.kind}`);
}

const panelPicture = window.panel
    .filter((c) => c.kind === 'shape')
    .reduce((a, b) => (b.px[2] * b.px[3] > a.px[2] * a.px[3] ? b : a));

// The panel's boxes: the count, typed in digits only, and read-only outputs named by their
// prompt and their column's heading.
function panelBox(c) {
    const words = c.readOnly && holdsWords(window.panel, c);
    const tag = words ? 'textarea' : 'input';
    const content = words ? '</textarea>' : '';
    return `<${tag}${attributes({
        id: c.name,
        class: ['textbox', panelColumns.has(c.name) && `column-${panelColumns.get(c.name)}`].filter(Boolean).join(' '),
        type: words ? undefined : 'text',
        value: c.readOnly ? undefined : ringolo.format(c.number),
        'data-number': c.readOnly ? undefined : c.number,
        'data-limit': c.readOnly ? undefined : c.typedLimit,
        'data-digits': !c.readOnly && c.digitsOnly ? '' : undefined,
        readonly: c.readOnly,
        tabindex: c.tabIndex > 0 ? undefined : '-1',
        inputmode: c.readOnly ? undefined : c.digitsOnly ? 'numeric' : 'decimal',
        enterkeyhint: c.readOnly ? undefined : 'done',
        autocomplete: 'off',
        spellcheck: 'false',
        'aria-labelledby': c.readOnly ? [c.labelledBy, c.alsoLabelledBy].filter(Boolean).join(' ') : undefined,
        'aria-describedby': c.describedBy || undefined,
        // Colour words: one line in the window, wrapped on a narrow screen.
        rows: words ? '2' : undefined,
    })}>${content}`;
}

function topLeft(c) {
    return c.kind === 'line'
        ? [Math.min(c.from[1], c.to[1]), Math.min(c.from[0], c.to[0])]
        : [c.box[1], c.box[0]];
}

// Document order is reading and Tab order: each box stands between its prompt and its unit,
// and the rows and the picture follow from top to bottom, left to right; a control that the
// Tab path reaches later than one below it moves right behind that one. The stacking order is
// the description's and is given in the CSS.
function readingRows() {
    const grouped = new Set();
    const items = [];
    for (const c of window.controls) {
        if (c.kind !== 'textbox') continue;
        const row = [byName.get(c.labelledBy), c, byName.get(c.describedBy)];
        row.forEach((member) => grouped.add(member.name));
        items.push(row);
    }
    for (const c of window.controls) if (!grouped.has(c.name)) items.push([c]);
    const key = (row) =>
        row.map(topLeft).reduce((a, b) => (b[0] < a[0] || (b[0] === a[0] && b[1] < a[1]) ? b : a));
    items.sort((a, b) => {
        const [ka, kb] = [key(a), key(b)];
        return ka[0] - kb[0] || ka[1] - kb[1];
    });
    const tabOf = (row) => Math.max(0, ...row.map((c) => c.tabIndex));
    for (const row of items.filter((r) => tabOf(r) > 0)) {
        const at = items.indexOf(row);
        const behind = items.findLastIndex((r) => tabOf(r) > 0 && tabOf(r) < tabOf(row));
        if (behind > at) items.splice(behind, 0, ...items.splice(at, 1));
    }
    return items;
}
const rows = readingRows();
// The window's width with the panel open.
const openWidth = window.px[0] + window.panelPx;

const body = rows
    .flat()
    .map((c) => '    ' + element(c))
    .join('\n');
// The panel after the window's controls, so its controls follow the toggle in the Tab order,
// each prompt before its boxes, the Below box before the Above one, as the flowing layout shows
// them; hidden until it first opens.
const panelBody = panelOrder(window.panel).order.map((c) => '        ' + element(c)).join('\n');

const html = `<!doctype html>
<html lang="nl">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta http-equiv="Content-Security-Policy" content="default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'; require-trusted-types-for 'script'; trusted-types ringolo-worker">
<title>${escape(window.caption)}</title>
<meta name="description" content="Kies de E12 voorschakelweerstand voor een LED: exacte weerstand, E12 waarde, stroom, vermogen en kleurcode.">
<meta name="theme-color" content="#EFEFEF" media="(prefers-color-scheme: light)">
<meta name="theme-color" content="#262626" media="(prefers-color-scheme: dark)">
<link rel="manifest" href="manifest.webmanifest">
<link rel="icon" href="icons/icon-192.png" type="image/png">
<link rel="apple-touch-icon" href="icons/icon-192.png">
<link rel="stylesheet" href="ringolo.css">
FONT_PRELOADS
</head>
<body>
<main id="Form1" data-open-width="${openWidth}" aria-label="${escape(window.caption)}">
${body}
    <div id="MorePanel" role="group" aria-labelledby="${escape(window.panelToggle)}" hidden>
${panelBody}
    </div>
    <span id="ColourCode" hidden>${escape(colourCode)}</span>
</main>
<dialog id="Message" data-module-unavailable="${escape(window.moduleUnavailable)}" aria-labelledby="MessageTitle" aria-describedby="MessageText">
    <h2 id="MessageTitle">${escape(window.messageTitle)}</h2>
    <p id="MessageText"></p>
    <button type="button" id="MessageOk" autofocus>OK</button>
</dialog>
<script src="page.js"></script>
</body>
</html>
`;

// ---- CSS ----------------------------------------------------------------------------------

// The desktop's face, cut down and renamed: a modified face must not carry the original's name.
const webFace = 'Ringolo Sans';
const fonts = [
    { file: 'RingoloSans-Regular', source: 'LiberationSans-Regular', weight: 400, style: 'normal' },
    { file: 'RingoloSans-Bold', source: 'LiberationSans-Bold', weight: 700, style: 'normal' },
    { file: 'RingoloSans-BoldItalic', source: 'LiberationSans-BoldItalic', weight: 700, style: 'italic' },
];
// What the window can show: Latin-1 (what a box may hold and every caption), the punctuation
// the texts use and the Arabic decimal separator the rules know beside ',' and '.'.
const faceUnicodes = 'U+0020-007E,U+00A0-00FF,U+066B,U+2013,U+2014,U+2018,U+2019,U+201C,U+201D,U+2026,U+20AC';
const scale = window.substitute.scale;
// Every length is a number of CSS pixels times --u: one pixel, less on a narrow screen.
const u = (n) => (n === 0 ? '0' : `calc(${n} * var(--u))`);
// Whole pixels, as the desktop's font engine rounds them (13.5 point is 16 px there, not 16.4).
const fontCss = (font) =>
    `font-size: ${u(fontPx(font))}; font-weight: ${font.bold ? 700 : 400}; font-style: ${font.italic ? 'italic' : 'normal'};`;

const fontPx = (font) => Math.round((font.pointSize * scale * 96) / 72);
// The lines of a caption that wraps stand as far apart as on the desktop: ascent and descent each
// rounded up to whole pixels, as FreeType hands them to the toolkit, whose line gap then adds
// nothing (Liberation Sans's figures, in units of its 2048 em). Single lines keep the browser's
// own line height, where the desktop's position is already matched.
const lineSpacing = (px) => Math.ceil((px * 1854) / 2048) + Math.ceil((px * 434) / 2048);
const wraps = (c) => c.kind === 'label' && !c.ownSize && c.px[3] >= 2 * lineSpacing(fontPx(c.font ?? window.defaultFont));

const [windowWidth, windowHeight] = window.px;
const rules = [
    ...fonts.map(
        (f) =>
            `@font-face { font-family: "${webFace}"; src: url("fonts/${f.file}.woff2") format("woff2"); font-weight: ${f.weight}; font-style: ${f.style}; font-display: swap; }`,
    ),
    `:root { --u: min(1px, calc((100vw - 16px) / ${windowWidth})); }`,
    // Centred on whole pixels, so that text and one-pixel edges stay as crisp as on the desktop.
    `#Form1 { width: ${u(windowWidth)}; height: ${u(windowHeight)};` +
        ` margin-left: max(8px, round(down, (100% - ${u(windowWidth)}) / 2, 1px));` +
        ` margin-top: max(8px, round(down, (100dvh - ${u(windowHeight)}) / 2, 1px)); font-family: "${webFace}", sans-serif; ${fontCss(window.defaultFont)} }`,
    // Open, the window grows to the right from where it stood, and moves left only as far as the
    // screen needs; page.js takes the flowing layout where even that does not fit.
    `#Form1.open { width: ${u(openWidth)};` +
        ` margin-left: max(8px, min(round(down, (100% - ${u(windowWidth)}) / 2, 1px), 100% - ${u(openWidth)} - 8px)); }`,
    `#Message { font-family: "${webFace}", sans-serif; ${fontCss(window.defaultFont)} }`,
];
everyControl.forEach((c, stacking) => {
    const placed = [`z-index: ${stacking + 1};`];
    if (c.kind === 'line') {
        const { left, top, width, height } = lineBox(c);
        placed.push(`left: ${u(left)}; top: ${u(top)};`, `width: ${u(width)}; height: ${u(height)};`);
    } else {
        const [x, y, w, h] = c.px;
        placed.push(`left: ${u(x)}; top: ${u(y)};`);
        if (!c.ownSize) placed.push(`width: ${u(w)}; height: ${u(h)};`);
        if (c.clickable && !c.ownSize) {
            const [pastRight, pastBottom] = [x + w - windowWidth, y + h - windowHeight];
            if (pastRight > 0) placed.push(`--past-right: ${u(pastRight)};`);
            if (pastBottom > 0) placed.push(`--past-bottom: ${u(pastBottom)};`);
        }
    }
    if (c.font) placed.push(fontCss(c.font));
    if (wraps(c)) placed.push(`line-height: ${u(lineSpacing(fontPx(c.font ?? window.defaultFont)))};`);
    if (c.kind === 'shape') {
        placed.push(`background: ${hex(c.fill)};`);
        if (c.border === 'fill') placed.push(`border: ${u(1)} solid ${hex(c.fill)};`);
        if (c.border === 'windowText') placed.push(`border: ${u(1)} solid var(--window-text);`);
    }
    rules.push(`#${c.name} { ${placed.join(' ')} }`);
});
rules.push(flowingCss(window, rows));
const css = fs.readFileSync(path.join(sourceDir, 'page.css'), 'utf8') + '\n' + rules.join('\n') + '\n';

// ---- Files --------------------------------------------------------------------------------

fs.rmSync(siteDir, { recursive: true, force: true });
fs.mkdirSync(path.join(siteDir, 'fonts'), { recursive: true });
fs.mkdirSync(path.join(siteDir, 'icons'), { recursive: true });
const write = (name, content) => fs.writeFileSync(path.join(siteDir, name), content);

// Site path -> its hashed name, and every page file with its Subresource Integrity value.
const hashedName = new Map();
const integrity = new Map();
const sri = (bytes) => 'sha256-' + createHash('sha256').update(bytes).digest('base64');
function writeHashed(name, content) {
    const bytes = Buffer.from(content);
    const digest = createHash('sha256').update(bytes).digest();
    const ext = path.extname(name);
    const hashed = `${name.slice(0, -ext.length)}.${digest.toString('hex').slice(0, 12)}${ext}`;
    write(hashed, bytes);
    hashedName.set(name, hashed);
    integrity.set(hashed, 'sha256-' + digest.toString('base64'));
    return hashed;
}
// Rewrites quoted references to site files ("ringolo.css", 'ringolo.wasm', './page.js') to
// their hashed names.
function referHashed(text) {
    return text.replace(/(["'])(\.\/)?([\w./-]+)\1/g, (whole, quote, dot = '', name) =>
        hashedName.has(name) ? `${quote}${dot}${hashedName.get(name)}${quote}` : whole,
    );
}

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'ringolo-faces-'));
for (const f of fonts) {
    const woff2 = path.join(scratch, `${f.file}.woff2`);
    execFileSync('/usr/bin/python3', [
        path.join(projectDir, 'tools', 'subset-face.py'),
        path.join(fontDir, `${f.source}.ttf`), woff2, webFace, faceUnicodes,
    ], { stdio: ['ignore', 'ignore', 'inherit'] });
    writeHashed(`fonts/${f.file}.woff2`, fs.readFileSync(woff2));
}
fs.rmSync(scratch, { recursive: true });
// The licence and what was changed travel with the faces; they are not part of the page.
fs.copyFileSync(fontLicence, path.join(siteDir, 'fonts', 'LICENSE-LiberationSans.txt'));
const fontPackage = execFileSync('dpkg-query', ['-W', '-f=${Package} ${Version}', 'fonts-liberation'], { encoding: 'utf8' });
write('fonts/README-RingoloSans.txt', `Ringolo Sans is a modified version of Liberation Sans (Regular, Bold, Bold Italic) from the
Debian package ${fontPackage}, under the licence in LICENSE-LiberationSans.txt.

Changed by Ringolo's page build (tools/subset-face.py, fontTools' subsetter):
- only the glyphs of these characters are kept: ${faceUnicodes}
  with the layout features they use;
- the TrueType hinting instructions are removed;
- the family is renamed "Ringolo Sans", as the original's name may not be used for a modified face;
- stored as WOFF2.
The outlines and metrics of the glyphs kept are unchanged. The source is the TrueType files of
that package and the build's script.
`);

// The icon's pixel rows as rsvg-convert filtered them, deflated once more at zlib's best: the
// same image in fewer bytes.
function recompressedPng(png) {
    const chunk = (type, data) => {
        const head = Buffer.alloc(8);
        head.writeUInt32BE(data.length);
        head.write(type, 4, 'latin1');
        const crc = Buffer.alloc(4);
        crc.writeUInt32BE(zlib.crc32(Buffer.concat([head.subarray(4), data])));
        return Buffer.concat([head, data, crc]);
    };
    const parts = [png.subarray(0, 8)];
    const rows = [];
    for (let at = 8; at < png.length;) {
        const length = png.readUInt32BE(at);
        const type = png.toString('latin1', at + 4, at + 8);
        if (type === 'IDAT') rows.push(png.subarray(at + 8, at + 8 + length));
        else {
            if (type === 'IEND') parts.push(chunk('IDAT', zlib.deflateSync(zlib.inflateSync(Buffer.concat(rows)), { level: 9, memLevel: 9 })));
            parts.push(png.subarray(at, at + 12 + length));
        }
        at += 12 + length;
    }
    return Buffer.concat(parts);
}
const svg = path.join(projectDir, 'data', 'nl.ringolo.Ringolo.svg');
for (const size of [192, 512])
    writeHashed(`icons/icon-${size}.png`, recompressedPng(execFileSync('rsvg-convert', ['-w', size, '-h', size, svg].map(String))));

writeHashed('ringolo.wasm', fs.readFileSync(wasmPath));
// The scripts and the style without their comments and indentation (lean-source.mjs).
const source = (name) => fs.readFileSync(path.join(sourceDir, name), 'utf8');
writeHashed('ringolo-module.js', await leanScript(source('ringolo-module.js'), { module: true }));
writeHashed('page.js', referHashed(await leanScript(source('page.js'))));
writeHashed('ringolo.css', referHashed(leanStyle(css)));

// Only where the window shows at its own size: the flowing layout takes the system's face.
const preloads = fonts
    .map((f) => `<link rel="preload" href="fonts/${f.file}.woff2" as="font" type="font/woff2" crossorigin media="${windowMedia(window)}">`)
    .join('\n');
write('index.html', referHashed(html.replace('FONT_PRELOADS', preloads)));
write(
    'manifest.webmanifest',
    JSON.stringify(
        {
            name: 'Ringolo',
            short_name: 'Ringolo',
            description: 'E12 voorschakelweerstand calculator voor LEDs',
            lang: 'nl',
            start_url: './',
            scope: './',
            id: './',
            display: 'standalone',
            background_color: '#EFEFEF',
            theme_color: '#EFEFEF',
            icons: [192, 512].map((size) => ({
                src: hashedName.get(`icons/icon-${size}.png`),
                sizes: `${size}x${size}`,
                type: 'image/png',
                purpose: 'any',
            })),
        },
        null,
        2,
    ) + '\n',
);
for (const name of ['index.html', 'manifest.webmanifest'])
    integrity.set(name, sri(fs.readFileSync(path.join(siteDir, name))));

// The worker's list: every page file with the bytes it must have. The version is a hash over
// that list and the worker's own code, so any changed file makes a new worker with a cache of
// its own name: a release that changes the worker alone never writes into the running one's.
// The window's faces apart: a page in the flowing layout never asks for them.
const listed = [...integrity.keys()].sort().map((name) => [name === 'index.html' ? './' : name, integrity.get(name)]);
const isFace = ([name]) => name.startsWith('fonts/');
const [files, faces] = [listed.filter((f) => !isFace(f)), listed.filter(isFace)];
const workerSource = await leanScript(source('sw.js'));
const version = createHash('sha256').update(JSON.stringify([files, faces])).update(workerSource).digest('hex').slice(0, 16);
write(
    'sw.js',
    workerSource
        .replace('__VERSION__', version)
        .replace('__FILES__', JSON.stringify(files))
        .replace('__FACES__', JSON.stringify(faces)),
);

// Precompressed copies for servers that send them as they are (Caddy's precompressed, nginx's
// gzip_static and brotli_static): the best each format has, once, at build time.
const compressible = /\.(html|css|js|wasm|webmanifest|txt|svg)$/;
function filesUnder(dir) {
    return fs.readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
        const full = path.join(dir, entry.name);
        return entry.isDirectory() ? filesUnder(full) : [full];
    });
}
for (const file of filesUnder(siteDir).filter((f) => compressible.test(f))) {
    const bytes = fs.readFileSync(file);
    fs.writeFileSync(
        `${file}.br`,
        zlib.brotliCompressSync(bytes, {
            params: {
                [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
                [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
                [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
            },
        }),
    );
    fs.writeFileSync(`${file}.gz`, zlib.gzipSync(bytes, { level: 9 }));
}
console.log(`site: ${siteDir} (${listed.length + 1} files, version ${version})`);
