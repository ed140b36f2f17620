// How releases reach a returning visitor, in Debian's Chromium with a persistent profile (the
// worker persists between visits), from the project's own server on a host folder that each
// case deploys into, part-deploys or breaks on purpose. The scenarios are delivery-*.test.mjs,
// each a CTest of its own so that they run side by side.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after } from 'node:test';
import { freePort, launchPersistent, serve } from './site.mjs';

export const siteDir = process.env.RINGOLO_SITE;
export const pageSources = fileURLToPath(new URL('../../src/web/page/', import.meta.url));
export const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'ringolo-delivery-'));
after(() => fs.rmSync(scratch, { recursive: true, force: true }));

export const filesUnder = (dir) =>
    fs.readdirSync(dir, { recursive: true, withFileTypes: true })
        .filter((e) => e.isFile())
        .map((e) => path.relative(dir, path.join(e.parentPath ?? e.path, e.name)));

const release = (name, dir) => ({ name, dir, files: filesUnder(dir) });

// A release built from the page's sources with `marks` appended to some of them (file -> text),
// and the module given to it.
function buildRelease(name, marks, wasm = path.resolve(siteDir, '../ringolo.wasm')) {
    const sources = path.join(scratch, `sources-${name}`);
    fs.mkdirSync(sources);
    for (const file of fs.readdirSync(pageSources)) fs.copyFileSync(path.join(pageSources, file), path.join(sources, file));
    for (const [file, mark] of Object.entries(marks)) fs.appendFileSync(path.join(sources, file), mark);
    const out = path.join(scratch, `release-${name}`);
    execFileSync(process.execPath, [path.join(pageSources, 'build-page.mjs'), wasm, sources, out,
                                    path.resolve(siteDir, '../ringolo-controls.wasm')], { stdio: 'ignore' });
    return release(name, out);
}

export const A = release('A', siteDir);

// Release B: the same page with its script, style and module changed (a statement and a rule
// that do nothing, a custom section the module ignores), so every file that can differ does, as
// in a real release. Not comments: the build leaves those out.
let releaseB;
export function B() {
    if (releaseB) return releaseB;
    const wasm = fs.readFileSync(path.resolve(siteDir, '../ringolo.wasm'));
    const section = Buffer.from('\x09release-b', 'latin1');
    const wasmB = path.join(scratch, 'ringolo-b.wasm');
    fs.writeFileSync(wasmB, Buffer.concat([wasm, Buffer.from([0, section.length]), section]));
    releaseB = buildRelease('B', { 'page.js': '\nvoid "release B";\n', 'page.css': '\n.release-b { color: inherit; }\n' }, wasmB);
    return releaseB;
}

// A release whose worker alone differs from A's: every other file is A's, byte for byte.
export const workerOnly = () => buildRelease('A-worker', { 'sw.js': '\nvoid "another worker";\n' });

// A host folder served by Caddy on one port for the whole case, so the origin stays the same
// when the server is stopped (offline) and started again.
export class Host {
    static async open(t) {
        const host = new Host(fs.mkdtempSync(path.join(scratch, 'host-')), await freePort());
        await host.start();
        t.after(() => host.stop());
        return host;
    }
    constructor(dir, port) {
        Object.assign(this, { dir, port, url: `http://127.0.0.1:${port}/` });
    }
    async start() {
        this.server = await serve(this.dir, { port: this.port });
    }
    async stop() {
        await this.server?.stop();
        this.server = null;
    }
    // Copies a release's files (all, or those named with their compressed copies) over what is
    // there, as an upload does; `time`: the files' timestamps (kept from an older build).
    deploy(rel, { only, under = '', time } = {}) {
        const names = only ? rel.files.filter((f) => only.some((o) => f === o || f.startsWith(`${o}.`) && /\.(br|gz)$/.test(f))) : rel.files;
        for (const file of names) {
            const to = path.join(this.dir, under, file);
            fs.mkdirSync(path.dirname(to), { recursive: true });
            fs.copyFileSync(path.join(rel.dir, file), to);
            if (time) fs.utimesSync(to, time, time);
        }
    }
    // Answers `file` of what is deployed with `content` (null: not at all), and drops its
    // compressed copies so that exactly this is sent.
    answer(file, content) {
        const at = path.join(this.dir, file);
        for (const copy of [`${at}.br`, `${at}.gz`]) fs.rmSync(copy, { force: true });
        if (content === null) fs.rmSync(at);
        else fs.writeFileSync(at, content);
    }
}

export const hashedFile = (rel, pattern) => rel.files.find((f) => pattern.test(f) && !/\.(br|gz)$/.test(f));
// What the worker keeps: every page file but the worker itself and the notices.
export const kept = (rel) => rel.files.filter((f) => !/\.(br|gz|txt)$/.test(f) && f !== 'sw.js');

export async function settle(page) {
    // Lets the worker finish what this visit started (an update, an install, a refill).
    await page.evaluate(async () => {
        const pause = () => new Promise((r) => setTimeout(r, 50));
        let registration;
        for (let i = 0; i < 40 && !(registration = await navigator.serviceWorker.getRegistration()); i++) await pause();
        if (!registration) return;
        await registration.update().catch(() => {});
        for (let i = 0; i < 200 && (registration.installing || registration.waiting); i++) await pause();
        await pause();
    });
}

// The page's caches of this origin: name -> how many files each holds.
export const ringoloCaches = (page) =>
    page.evaluate(async () => {
        const names = (await caches.keys()).filter((n) => n.startsWith('ringolo ')).sort();
        return Object.fromEntries(await Promise.all(names.map(async (n) => [n, (await (await caches.open(n)).keys()).length])));
    });

// One visit: the page must calculate, and show one release whole. Returns the release's name.
export async function visit(browser, url) {
    const page = await browser.context.newPage();
    try {
        await page.goto(url);
        await page.waitForSelector('html[data-shown]', { timeout: 10_000 });
        for (const [id, text] of [['Text1', '2'], ['Text2', '2'], ['Text3', '12']]) await page.fill(`#${id}`, text);
        await page.locator('#Command1').click();
        assert.equal(await page.inputValue('#Text5'), '5,6', `${url}: calculated`);
        // Which release's script, style and module the page has: B's carry a mark, A's none.
        const marked = await page.evaluate(async () => {
            const wasm = performance.getEntriesByType('resource').find((e) => /\.wasm$/.test(new URL(e.name).pathname));
            const urls = [document.querySelector('script[src]').src, document.querySelector('link[rel=stylesheet]').href, wasm.name];
            const text = async (u) => new TextDecoder('latin1').decode(await (await fetch(u)).arrayBuffer());
            return Promise.all(urls.map(async (u) => /release[- ]B/i.test(await text(u))));
        });
        const shown = marked.every(Boolean) ? 'B' : marked.some(Boolean) ? 'a mix' : 'A';
        assert.notEqual(shown, 'a mix', `${url}: script, style, module of B: ${marked}`);
        await settle(page);
        return shown;
    } finally {
        await page.close();
    }
}

// A browser with a profile of its own; restart() closes it and starts it again on that profile.
export async function visitor(t) {
    const profile = fs.mkdtempSync(path.join(scratch, 'profile-'));
    const browser = { context: await launchPersistent(profile) };
    browser.restart = async () => {
        await browser.context.close();
        browser.context = await launchPersistent(profile);
    };
    t.after(() => browser.context.close());
    return browser;
}

// The visits after a deploy until `expected` shows, at most two.
export async function arrives(browser, url, expected) {
    const seen = [await visit(browser, url)];
    if (seen[0] !== expected) seen.push(await visit(browser, url));
    assert.equal(seen.at(-1), expected, `visits after the deploy showed ${seen.join(', ')}`);
}
