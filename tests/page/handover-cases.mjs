// Edits as the page takes them over from the browser or hands them back: those made before the
// module is there, those the browser does itself (and so can undo), a selection deleted, and a
// click made while the module loads when the module then fails. The text and selection are in
// UTF-16 offsets, as in edit-cases.mjs.
import assert from 'node:assert/strict';
import { copy, moduleThere, show } from './edit-cases.mjs';

const smiley = '\u{1F600}';

const boxState = (page) =>
    page.evaluate(() => {
        const box = document.getElementById('Text1');
        return { text: box.value, from: box.selectionStart, to: box.selectionEnd };
    });

// Edits made before the module is there: held, then applied once each, at the selection of the
// moment the module comes.
const heldEdits = [
    { name: 'typing at the end', text: '12', selection: [2, 2], typed: '34', after: '1234', caret: 4 },
    { name: 'typing over a selection', text: '1234', selection: [1, 3], typed: '8', after: '184', caret: 2 },
];

// Edits the rule leaves as they are, so the browser makes them and Ctrl+Z takes them back.
const undoable = [
    { name: 'typing at the end', text: '12', selection: [2, 2], action: 'type', input: '5', after: '125' },
    { name: 'typing over a selection', text: '1234', selection: [1, 3], action: 'type', input: '8', after: '184' },
    { name: 'pasting at the caret', text: '12', selection: [1, 1], action: 'paste', input: '34', after: '1342' },
    { name: 'pasting over a selection', text: '1234', selection: [0, 2], action: 'paste', input: '5', after: '534' },
    { name: 'deleting a selection', text: '1234', selection: [1, 3], action: 'Delete', after: '14' },
    { name: 'backspacing over a selection', text: '1234', selection: [2, 4], action: 'Backspace', after: '12' },
];

// A selection that splits a character, deleted, cut or typed over: the rule takes the whole character.
const splits = [
    { name: 'deleted with Delete, the first half of a smiley', text: `1${smiley}2`, selection: [1, 2], key: 'Delete', after: '12', caret: 1 },
    { name: 'deleted with Backspace, the second half of a smiley', text: `1${smiley}2`, selection: [2, 3], key: 'Backspace', after: '12', caret: 1 },
    { name: 'cut, the first half of a smiley', text: `1${smiley}2`, selection: [1, 2], key: 'Control+x', after: '12', caret: 1 },
    { name: 'typed over, the first half of a smiley', text: `1${smiley}2`, selection: [1, 2], typed: '8', after: '182', caret: 2 },
];

async function edit(page, c) {
    await moduleThere(page);
    await show(page, c.text, c.selection);
    if (c.action === 'type') await page.typeText(c.input);
    else if (c.action === 'paste') {
        await copy(page, c.input);
        await show(page, c.text, c.selection);
        await page.press('Control+v');
    } else await page.press(c.action);
}

export const cases = [
    ...heldEdits.map((c) => ({
        name: `before the module: ${c.name}`,
        held: true,
        async run(page) {
            await page.waitFor(() => document.readyState !== 'loading');
            await show(page, c.text, c.selection);
            await page.typeText(c.typed);
            assert.deepEqual(await boxState(page), { text: c.text, from: c.selection[0], to: c.selection[1] }, 'held');
            page.release();
            await page.waitFor((after) => document.getElementById('Text1').value === after, c.after);
            // Once the module is there nothing more arrives: each edit was applied once.
            await page.evaluate(() => new Promise((r) => setTimeout(r, 200)));
            assert.deepEqual(await boxState(page), { text: c.after, from: c.caret, to: c.caret });
        },
    })),
    {
        name: 'before the module: a click, then the module fails: the message says so',
        held: true,
        async run(page) {
            await page.waitFor(() => document.readyState !== 'loading');
            await page.click('Command1');
            page.release({ broken: true });
            await page.waitFor(() => document.getElementById('Message').open);
            const [text, expected] = await page.evaluate(() =>
                [document.getElementById('MessageText').textContent, document.getElementById('Message').dataset.moduleUnavailable]);
            assert.equal(text, expected);
            assert.match(text, /^De rekenmodule/);
            assert.equal(await page.evaluate(() => document.getElementById('Form1').inert), false);
        },
    },
    ...undoable.map((c) => ({
        name: `undo: ${c.name}, then Ctrl+Z`,
        async run(page) {
            await edit(page, c);
            assert.equal(await page.value('Text1'), c.after);
            await page.undo();
            assert.equal(await page.value('Text1'), c.text);
        },
    })),
    ...splits.map((c) => ({
        name: `a selection that splits a character, ${c.name}`,
        async run(page) {
            await moduleThere(page);
            await show(page, c.text, c.selection);
            if (c.key) await page.press(c.key);
            else await page.typeText(c.typed);
            assert.deepEqual(await boxState(page), { text: c.after, from: c.caret, to: c.caret });
        },
    })),
];
