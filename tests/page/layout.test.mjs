// The page's layout in one engine, at phone widths, on its side, and under a person's text
// settings: every text at least 16 px in the flowing layout, every target at least 48 × 48 px
// and 8 px from the next, and no text cut by a box that clips it, over another text or past
// the screen's edge; the window at its own size where it fits. The message box too.
// Usage: node --test layout.test.mjs   (RINGOLO_SITE: the built site; RINGOLO_ENGINE)
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { pastEngineCrash } from './driver.mjs';
import { applyTextSpacing, engine, openPage, startBrowser } from './scenario.mjs';
import { serve } from './site.mjs';

const siteDir = process.env.RINGOLO_SITE;
assert.ok(siteDir, 'RINGOLO_SITE names the built site');

// A phone's screen: in Chromium a phone's emulation, whose touch screen alone makes the layout
// flow; elsewhere a window of that size, where the window fits from 387 px on.
// WebKitGTK's window is never narrower than 447 px.
const phone = (width, height = 740) => ({
    viewport: { width, height }, mobile: true, flowing: engine === 'chromium' || width < 387 || height < 369,
    skip: engine === 'webkit' && width < 447 && 'WebKitGTK\'s window is never narrower than 447 px',
});
const desk = { viewport: { width: 1280, height: 800 }, flowing: true };
// Grouped by the settings a browser starts with.
const groups = [
    { settings: {}, scenarios: [
        // 160 px: the narrowest screen the page is for; under 234 px the message was wider.
        ...[160, 200, 320, 360, 390, 412].map((w) => ({ name: `${w} px wide`, ...phone(w) })),
        { name: '740 × 360, on its side: every box and Bereken in view', ...phone(740, 360), inView: ['Text1', 'Text2', 'Text3', 'Command1'] },
        { name: '1280 × 800: the window at its own size', ...desk, flowing: false },
        { name: '360 px, text spacing', ...phone(360), spacing: true },
        // Added after the page has loaded, with no resize: the page must follow the texts.
        { name: '1280 × 800, text spacing', ...desk, spacing: true },
        { name: '320 px, text spacing', ...phone(320), spacing: true },
        // The "Meer" panel open: below the credit where the page flows, to the right of the
        // window where the wider window fits.
        ...[160, 200, 360].map((w) => ({ name: `${w} px wide, the panel open`, ...phone(w), panel: true })),
        { name: '740 × 360, on its side, the panel open', ...phone(740, 360), panel: true },
        { name: '1280 × 800, the panel open beside the window', ...desk, flowing: false, panel: true },
        { name: '800 × 600, the panel open: too wide for the window', viewport: { width: 800, height: 600 }, flowing: true, panel: true },
    ] },
    ...[16, 24].map((px) => ({
        settings: { minimumFontSize: px },
        scenarios: [
            { name: `1280 × 800, minimum font size ${px}`, ...desk, minimumFontSize: px },
            { name: `320 px, minimum font size ${px}`, ...phone(320), minimumFontSize: px },
            { name: `1280 × 800, minimum font size ${px}, the panel open`, ...desk, minimumFontSize: px, panel: true },
            { name: `447 px, minimum font size ${px}`, ...phone(447), flowing: true, minimumFontSize: px },
        ],
    })),
    {
        settings: { textZoom: 200 },
        scenarios: [
            { name: '1280 × 800, text zoom 200 %', ...desk },
            { name: '360 px, text zoom 200 %', ...phone(360) },
            { name: '1280 × 800, text zoom 200 %, the panel open', ...desk, panel: true },
            { name: '360 px, text zoom 200 %, the panel open', ...phone(360), panel: true },
        ],
    },
    // Where WebKitGTK's window can be, the credit caption takes two lines from 250 % on.
    { settings: { textZoom: 250 }, scenarios: [{ name: '447 px, text zoom 250 %', ...phone(447), flowing: true }] },
];

// Everything the page shows that breaks the rules above, as readable faults.
function layoutFaults({ flowing, inView }) {
    const faults = [];
    const width = document.documentElement.clientWidth;
    if (document.documentElement.scrollWidth > width) faults.push(`page ${document.documentElement.scrollWidth} px wide on ${width}`);
    const form = document.getElementById('Form1');
    const isFlowing = getComputedStyle(form).display === 'grid';
    if (isFlowing !== flowing) faults.push(isFlowing ? 'flowing layout where the window fits' : 'the window where it does not fit');
    const inside = (r, b) => r.left >= b.left - 0.5 && r.right <= b.right + 0.5 && r.top >= b.top - 0.5 && r.bottom <= b.bottom + 0.5;
    const gap = (a, b) => Math.max(b.left - a.right, a.left - b.right, b.top - a.bottom, a.top - b.bottom);
    const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
    const dialog = document.getElementById('Message');
    // With the message open, the message alone: it stands over the window.
    const panel = document.getElementById('MorePanel');
    const elements = [...(dialog.open ? dialog.children : [...form.children, ...panel.children])].filter((e) => e !== panel && shown(e));
    const texts = [];
    for (const e of elements) {
        if (e.matches('.shape, .line')) continue;
        const size = parseFloat(getComputedStyle(e).fontSize);
        if (isFlowing && size < 15.99) faults.push(`${e.id}: ${size} px text`);
        if (e.matches('input, textarea')) {
            if (e.scrollWidth > e.clientWidth + 1) faults.push(`${e.id}: its text wider than the box`);
            if (e.scrollHeight > e.clientHeight + 1) faults.push(`${e.id}: its text taller than the box`);
            continue;
        }
        // The text's own lines: of its text nodes, not of the boxes around them.
        const lines = [];
        for (let walk = document.createTreeWalker(e, NodeFilter.SHOW_TEXT), node; (node = walk.nextNode());) {
            const range = document.createRange();
            range.selectNodeContents(node);
            lines.push(...range.getClientRects());
        }
        for (const r of lines.filter((r) => r.width > 0)) {
            texts.push([e, r]);
            for (let a = e; a !== document.documentElement; a = a.parentElement) {
                const style = getComputedStyle(a);
                if ((style.overflowX !== 'visible' || style.overflowY !== 'visible') && !inside(r, a.getBoundingClientRect()))
                    faults.push(`${e.id}: text cut by ${a.id || a.localName}`);
            }
            if (r.left < -0.5 || r.right > width + 0.5) faults.push(`${e.id}: text past the screen's edge`);
        }
    }
    // Also a text's own lines, which overlap where its line height is not its size's.
    texts.forEach(([e, a], i) =>
        texts.slice(i + 1).forEach(([f, b]) => gap(a, b) < -0.5 &&
            faults.push(e === f ? `${e.id}: its lines overlap` : `${e.id} and ${f.id}: texts overlap`)));
    // A page that starts in the flowing layout (by the media query, not by measuring) takes the
    // system's face and fetches none of the window's.
    const faces = performance.getEntriesByType('resource').filter((r) => /\.woff2$/.test(r.name));
    if (isFlowing && !document.documentElement.classList.contains('flowing') && faces.length)
        faults.push(`the flowing layout fetched ${faces.length} faces`);
    if (isFlowing) {
        const targets = elements.filter((e) => e.matches('input, button'));
        for (const t of targets) {
            const r = t.getBoundingClientRect();
            if (r.width < 47.99 || r.height < 47.99) faults.push(`${t.id}: a ${r.width.toFixed(1)} × ${r.height.toFixed(1)} target`);
        }
        targets.forEach((t, i) =>
            targets.slice(i + 1).forEach((u) => {
                const g = gap(t.getBoundingClientRect(), u.getBoundingClientRect());
                if (g < 7.99) faults.push(`${t.id} and ${u.id}: ${g.toFixed(1)} px apart`);
            }));
    }
    if (dialog.open && !inside(dialog.getBoundingClientRect(), { left: 0, top: 0, right: width, bottom: innerHeight }))
        faults.push('the message box reaches past the screen');
    for (const id of inView ?? []) {
        const r = document.getElementById(id).getBoundingClientRect();
        if (scrollY !== 0 || !inside(r, { left: 0, top: 0, right: width, bottom: innerHeight })) faults.push(`${id} out of view`);
    }
    return faults;
}

// The sizes the flowing layout gives, for the report: text, targets, the closest two targets.
function measures() {
    const form = document.getElementById('Form1');
    const sizes = [...form.querySelectorAll(':scope > :not(.shape, .line)')].map((e) => parseFloat(getComputedStyle(e).fontSize));
    const targets = [...form.querySelectorAll('input, button')].map((e) => e.getBoundingClientRect());
    const gap = (a, b) => Math.max(b.left - a.right, a.left - b.right, b.top - a.bottom, a.top - b.bottom);
    const gaps = targets.flatMap((a, i) => targets.slice(i + 1).map((b) => gap(a, b)));
    return {
        text: Math.min(...sizes),
        target: [Math.min(...targets.map((r) => r.width)), Math.min(...targets.map((r) => r.height))].map(Math.round),
        gap: Math.round(Math.min(...gaps)),
    };
}

let server;
before(async () => {
    server = await serve(siteDir);
});
after(() => server?.stop());

for (const group of groups) {
    describe(`layout, ${engine}, ${JSON.stringify(group.settings)}`, () => {
        let browser;
        before(async () => {
            browser = await startBrowser(group.settings);
        });
        after(() => browser?.close());
        for (const s of group.scenarios) {
            test(s.name, s.skip ? { skip: s.skip } : { timeout: 120_000 }, (t) =>
                pastEngineCrash(t, async () => {
                    const page = await openPage(browser, server, s);
                    try {
                        if (s.spacing) await applyTextSpacing(page);
                        if (s.panel) {
                            await page.evaluate(() => document.getElementById('More').click());
                            await page.waitFor(() => document.getElementById('AboveValue').value !== '');
                        }
                        // Three frames: the texts' new sizes are seen, measured, and laid out.
                        await page.evaluate(() => new Promise((resolve) =>
                            requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame(resolve)))));
                        assert.deepEqual(await page.evaluate(layoutFaults, s), []);
                        if (s.flowing) t.diagnostic(`measures: ${JSON.stringify(await page.evaluate(measures))}`);
                        else {
                            const [form, box] = [await page.box('Form1'), await page.box('Text1')];
                            assert.deepEqual([form.width, form.height, box.x - form.x, box.y - form.y], [s.panel ? 823 : 371, 353, 184, 64]);
                        }
                        await page.evaluate(() => document.getElementById('Label19').click());
                        assert.deepEqual(await page.evaluate(layoutFaults, { ...s, inView: [] }), [], 'with the message open');
                    } finally {
                        await page.close();
                    }
                }));
        }
    });
}

// Above an on-screen keyboard that takes half the screen: what is left is 360 × 370.
describe(`layout, ${engine}, results above a keyboard`, () => {
    let browser;
    before(async () => {
        browser = await startBrowser();
    });
    after(() => browser?.close());
    test('after Bereken every result row is in view', { timeout: 120_000 }, (t) =>
        pastEngineCrash(t, async () => {
            const page = await openPage(browser, server, phone(360, 370));
            try {
                await page.type('Text3', '9');
                await page.click('Command1');
                await page.waitFor(() => document.getElementById('Text4').value === '345');
                await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
                const outside = await page.evaluate(() => {
                    const view = visualViewport;
                    return ['Label14', 'Text4', 'Label20', 'Text7', 'Label21'].filter((id) => {
                        const r = document.getElementById(id).getBoundingClientRect();
                        return r.top < view.offsetTop - 0.5 || r.bottom > view.offsetTop + view.height + 0.5;
                    });
                });
                assert.deepEqual(outside, []);
            } finally {
                await page.close();
            }
        }));
});
