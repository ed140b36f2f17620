// A first visit as the server sent it: every response of a fresh profile's visit as the browser
// saw it (its own decodedBodySize, encodedBodySize and transferSize), the page's requests and
// its worker's (which the HTTP cache answers for the hashed files), and the worker's own script.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

// `server` serves `siteDir` (tests/page/site.mjs); `device`: the browser context's options (a
// desktop's by default); returns [{file, by, raw, encoded, sent}].
export async function firstVisit(browser, server, siteDir, device = { locale: 'nl-NL' }) {
    const transfers = [];
    const context = await browser.newContext(device);
    const tab = await context.newPage();
    await tab.goto(server.url);
    await tab.waitForSelector('html[data-shown]');
    await tab.evaluate(() => navigator.serviceWorker.ready);
    await tab.waitForTimeout(500);
    const entries = () => [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
        .map((e) => ({ name: e.name, raw: e.decodedBodySize, encoded: e.encodedBodySize, sent: e.transferSize }));
    const worker = context.serviceWorkers()[0];
    const fromWorker = worker ? await worker.evaluate(entries) : [];
    for (const [by, list] of [['page', await tab.evaluate(entries)], ['worker', fromWorker]])
        for (const e of list) transfers.push({ ...e, by, file: new URL(e.name).pathname.slice(1) || '(index.html)' });
    await context.close();
    // The worker's own script is fetched by the browser, outside both timelines: the same request
    // once more, as a browser asks for it.
    const { headers, body } = await new Promise((resolve, reject) =>
        http.get(server.url + 'sw.js', { headers: { 'Accept-Encoding': 'br, gzip' } }, (response) => {
            const chunks = [];
            response.on('data', (c) => chunks.push(c));
            response.on('end', () => resolve({ headers: response.rawHeaders, body: Buffer.concat(chunks) }));
        }).on('error', reject));
    const raw = fs.statSync(path.join(siteDir, 'sw.js')).size;
    const headerBytes = headers.reduce((n, h) => n + h.length + 2, 19);
    transfers.push({ file: 'sw.js', by: 'browser', raw, encoded: body.length, sent: body.length + headerBytes });
    return transfers;
}

// What crossed the network: a body the HTTP cache answered (sent 0) or a 304 (sent no more
// than headers) is counted once, where it was moved.
export function moved(transfers) {
    return transfers.filter((t) => t.sent > t.encoded);
}

export const total = (list, key) => list.reduce((sum, t) => sum + t[key], 0);
