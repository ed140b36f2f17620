// What an edit of an input box leaves in the page, as a table: the box's text and selection
// (UTF-16 offsets), how the edit arrives and with what text, and the text and caret it must
// leave. The same rule as the desktop's (src/edit/EditRule.h).
//   type     one key press per character
//   insert   one insertion of the whole text, as a keyboard layout or an emoji panel gives it
//   paste    Ctrl+V of the text
//   drop     the text dragged in and dropped at the end of the box
//   compose  an input method's composition of the text, then its commit
//   cut      Ctrl+X of the selection
import assert from 'node:assert/strict';

const smiley = '\u{1F600}';
const family = '\u{1F468}\u200D\u{1F469}\u200D\u{1F467}';

const edits = [
    { name: 'typing at the start', text: '12', selection: [0, 0], action: 'type', input: '8', after: '812', caret: 1 },
    { name: 'typing between the digits', text: '12', selection: [1, 1], action: 'type', input: '8', after: '182', caret: 2 },
    { name: 'typing at the end', text: '12', selection: [2, 2], action: 'type', input: '8', after: '128', caret: 3 },
    { name: 'typing eight digits', text: '', selection: [0, 0], action: 'type', input: '12345678', after: '1234567', caret: 7 },
    { name: 'typing into a full box', text: '1234567', selection: [3, 3], action: 'type', input: '8', after: '1234567', caret: 3 },
    { name: 'typing over a selection', text: '1234', selection: [1, 3], action: 'type', input: '8', after: '184', caret: 2 },
    { name: 'a smiley as seventh', text: '123456', selection: [6, 6], action: 'insert', input: smiley, after: '123456' + smiley, caret: 8 },
    { name: 'an accented letter as seventh', text: '123456', selection: [6, 6], action: 'insert', input: 'e\u0301', after: '123456e\u0301', caret: 8 },
    { name: 'a family as seventh', text: '123456', selection: [6, 6], action: 'insert', input: family, after: '123456' + family, caret: 14 },
    { name: 'two smileys after six', text: '123456', selection: [6, 6], action: 'insert', input: smiley + smiley, after: '123456' + smiley, caret: 8 },
    { name: 'typing over an accent', text: '12345e\u03016', selection: [6, 7], action: 'insert', input: '8', after: '12345e6', caret: 6 },
    { name: 'a longer text may not grow', text: '100000000000000', selection: [15, 15], action: 'type', input: '5', after: '100000000000000', caret: 15 },
    { name: 'a longer text may be rewritten', text: '100000000000000', selection: [14, 15], action: 'type', input: '5', after: '100000000000005', caret: 15 },
    { name: 'pasting before the text', text: '1', selection: [0, 0], action: 'paste', input: '12\n', after: '121', caret: 2 },
    { name: 'pasting inside, cut to the limit', text: '123456', selection: [1, 2], action: 'paste', input: ' 12', after: '1 13456', caret: 3 },
    { name: 'pasting a cut before a break', text: '123456', selection: [0, 1], action: 'paste', input: '1\n2', after: '123456', caret: 1 },
    { name: 'pasting with tabs', text: '', selection: [0, 0], action: 'paste', input: '\t2,5\t\n', after: '2,5', caret: 3 },
    { name: 'pasting with a line separator', text: '1', selection: [1, 1], action: 'paste', input: '\u20282\u2028', after: '12', caret: 2 },
    { name: 'pasting a long text', text: '', selection: [0, 0], action: 'paste', input: '1234' + smiley + '5678', after: '1234' + smiley + '56', caret: 8 },
    { name: 'dropping a long text', text: '12', selection: [2, 2], action: 'drop', input: '345678\n', after: '1234567', caret: 7 },
    { name: 'dropping a line', text: '', selection: [0, 0], action: 'drop', input: '\r\n20\r\n', after: '20', caret: 2 },
    { name: 'composing in a box with room', text: '12', selection: [2, 2], action: 'compose', input: '34', after: '1234', caret: 4 },
    { name: 'composing over a selection', text: '1234', selection: [1, 3], action: 'compose', input: '5', after: '154', caret: 2 },
    { name: 'composing past the limit', text: '12345', selection: [5, 5], action: 'compose', input: '678', after: '1234567', caret: 7 },
    { name: 'cutting a selection', text: '1234', selection: [1, 3], action: 'cut', input: '', after: '14', caret: 1 },
    { name: 'cutting a whole smiley', text: smiley, selection: [0, 2], action: 'cut', input: '', after: '', caret: 0 },
];

// The box holding `text` with `selection`, written as the program writes it.
export function show(page, text, [from, to]) {
    return page.evaluate((t, f, e) => {
        const box = document.getElementById('Text1');
        box.value = t;
        box.focus();
        box.setSelectionRange(f, e);
    }, text, from, to);
}

// `text` onto the clipboard as a person puts it there: selected in a field of its own, Ctrl+C.
export async function copy(page, text) {
    await page.evaluate((t) => {
        const source = document.createElement('textarea');
        source.id = 'ClipboardSource';
        source.value = t;
        document.body.append(source);
        source.focus();
        source.select();
    }, text);
    await page.press('Control+c');
    await page.evaluate(() => document.getElementById('ClipboardSource').remove());
}

const actions = {
    type: (page, input) => page.typeText(input),
    insert: (page, input) => page.insertText(input),
    async paste(page, input, c) {
        await copy(page, input);
        await show(page, c.text, c.selection);
        await page.press('Control+v');
    },
    async drop(page, input) {
        const box = await page.box('Text1');
        await page.dropText(Math.floor(box.x + box.width - 3), Math.floor(box.y + box.height / 2), input);
    },
    compose: (page, input) => page.compose(input),
    cut: (page) => page.press('Control+x'),
};

// Only Chromium's DevTools can drag text in from outside the page or act as an input method.
const devToolsOnly = {
    firefox: 'WebDriver BiDi can neither drop text from outside the page nor compose with an input method',
    webkit: 'WebDriver can neither drop text from outside the page nor compose with an input method',
};
const skips = { drop: devToolsOnly, compose: devToolsOnly };
// Firefox's WebDriver BiDi types a character beyond the BMP as its two UTF-16 halves, each an
// input of its own that the rule rightly refuses, and puppeteer's insertion of a whole text uses
// execCommand, which fires no beforeinput: neither is what a person's emoji panel gives.
const astral = /[\u{10000}-\u{10FFFF}]/u;
const halvesInFirefox = { firefox: 'WebDriver BiDi types a character beyond the BMP as two halves' };

// The rule answers an edit at once only when the module is there: before, the page holds the
// edit until it comes, and a comma language shows the page before the module has compiled.
export const moduleThere = (page) =>
    page.waitFor(() => performance.getEntriesByName('ringolo-module').length > 0);

export const cases = edits.map((c) => ({
    name: `edit: ${c.name}`,
    skip: skips[c.action] ?? (c.action === 'insert' && astral.test(c.input) ? halvesInFirefox : undefined),
    async run(page) {
        await moduleThere(page);
        await show(page, c.text, c.selection);
        await actions[c.action](page, c.input, c);
        const shown = await page.evaluate(() => {
            const box = document.getElementById('Text1');
            return { text: box.value, from: box.selectionStart, to: box.selectionEnd };
        });
        assert.deepEqual(shown, { text: c.after, from: c.caret, to: c.caret });
    },
}));
