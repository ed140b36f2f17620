// The edit cases of edit-cases.mjs in the page, in Debian's Chromium.
// Usage: node --test edit.test.mjs   (RINGOLO_SITE: the built site folder)
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { editCases } from './edit-cases.mjs';
import { launch, serve } from './site.mjs';

const siteDir = process.env.RINGOLO_SITE;
assert.ok(siteDir, 'RINGOLO_SITE names the built site');

let server, browser, page, cdp;
const problems = [];
before(async () => {
    server = await serve(siteDir);
    browser = await launch();
    page = await browser.newPage();
    page.on('pageerror', (error) => problems.push(error.message));
    page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
    await page.goto(server.url);
    await page.waitForSelector('html[data-shown]');
    cdp = await page.context().newCDPSession(page);
});
after(async () => {
    await browser?.close();
    await server?.stop();
});

// The box holding `text` with `selection`, written as the program writes it.
function show(text, [from, to]) {
    return page.evaluate(([t, f, e]) => {
        const box = document.getElementById('Text1');
        box.value = t;
        box.focus();
        box.setSelectionRange(f, e);
    }, [text, from, to]);
}

async function copy(text) {
    await page.evaluate((t) => {
        const source = document.createElement('textarea');
        source.id = 'ClipboardSource';
        source.value = t;
        document.body.append(source);
        source.select();
    }, text);
    await page.keyboard.press('Control+C');
    await page.evaluate(() => document.getElementById('ClipboardSource').remove());
}

async function dropAtEnd(text) {
    const box = await page.locator('#Text1').boundingBox();
    const at = { x: box.x + box.width - 3, y: box.y + box.height / 2 };
    const data = { items: [{ mimeType: 'text/plain', data: text }], dragOperationsMask: 1 };
    for (const type of ['dragEnter', 'dragOver', 'drop'])
        await cdp.send('Input.dispatchDragEvent', { type, ...at, data });
}

const actions = {
    type: (input) => page.keyboard.type(input),
    insert: (input) => page.keyboard.insertText(input),
    async paste(input, c) {
        await copy(input);
        await show(c.text, c.selection);
        await page.keyboard.press('Control+V');
    },
    drop: (input) => dropAtEnd(input),
    async compose(input) {
        for (let n = 1; n <= input.length; ++n)
            await cdp.send('Input.imeSetComposition', { text: input.slice(0, n), selectionStart: n, selectionEnd: n });
        await cdp.send('Input.insertText', { text: input });
    },
    cut: () => page.keyboard.press('Control+X'),
};

for (const c of editCases) {
    test(`edit: ${c.name}`, async () => {
        await show(c.text, c.selection);
        await actions[c.action](c.input, c);
        const shown = await page.evaluate(() => {
            const box = document.getElementById('Text1');
            return { text: box.value, from: box.selectionStart, to: box.selectionEnd };
        });
        assert.deepEqual(shown, { text: c.after, from: c.caret, to: c.caret });
        assert.deepEqual(problems, []);
    });
}
