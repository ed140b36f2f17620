// The module's C interface takes nothing it does not know, reads only whole texts, and says so
// when it refuses. Runs ringolo.wasm under Node, loaded as the page loads it.
// Usage: RINGOLO_WEB_MODULE=ringolo.wasm node --test interface.test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { RingoloModule } from '../../src/web/page/ringolo-module.js';

const wasm = readFileSync(process.env.RINGOLO_WEB_MODULE);
const fresh = () => RingoloModule.load(wasm);

// The raw call with `bytes` at ringolo_in(), as a page that does not use ringolo-module.js might.
function setSeparatorBytes(ringolo, bytes) {
    new Uint8Array(ringolo.exports.memory.buffer, ringolo.exports.ringolo_in()).set(bytes);
    return ringolo.read(ringolo.exports.ringolo_set_separator(bytes.length));
}

test('the separators the rules know are taken', async () => {
    const ringolo = await fresh();
    for (const [separator, written] of [['.', '2.5'], ['\u066B', '2\u066B5'], [',', '2,5']]) {
        assert.deepEqual(setSeparatorBytes(ringolo, new TextEncoder().encode(separator)), { separator });
        assert.equal(ringolo.format(2.5), written);
    }
});

test('any other separator is refused and the last one kept', async () => {
    const ringolo = await fresh();
    ringolo.setSeparator('.');
    for (const bytes of [[], [0x78], [0xff], [0x2c, 0x2c], [0x2e, 0], [0xd9]]) {
        const answer = setSeparatorBytes(ringolo, Uint8Array.from(bytes));
        assert.match(answer.error, /separator/, `bytes ${bytes}`);
        assert.equal(ringolo.format(2.5), '2.5');
    }
    assert.equal(ringolo.setSeparator(''), false);
    // 2,5 read with an empty separator would have been 25
    assert.deepEqual(ringolo.click(['2.5', '2', '12']).rewritten, ['2.5', '2', '12']);
});

test('a second initialisation traps and changes nothing', async () => {
    const ringolo = await fresh();
    ringolo.setSeparator('.');
    assert.throws(() => ringolo.exports._initialize(), WebAssembly.RuntimeError);
    assert.equal(ringolo.format(2.5), '2.5');
    assert.deepEqual(ringolo.edit('12', 2, 2, '3', 7), { text: '123', caret: 3 });
});

test('lengths past the input buffer are refused', async () => {
    const ringolo = await fresh();
    const { exports } = ringolo;
    const capacity = exports.ringolo_in_capacity();
    const refusals = [
        () => exports.ringolo_click(capacity, 1, 0),
        () => exports.ringolo_click(1, 2 ** 32 - 1, 1), // wraps to 1 as a sum
        // an edit's lengths count UTF-16 units, two bytes each
        () => exports.ringolo_edit(capacity / 2, 0, 0, 1, 7),
        () => exports.ringolo_edit(0, 0, 0, capacity / 2 + 1, 7),
        () => exports.ringolo_edit(1, 0, 0, 2 ** 32 - 1, 7), // wraps to 0 as a sum
        () => exports.ringolo_set_separator(capacity + 1),
    ];
    for (const call of refusals) assert.match(ringolo.read(call()).error, /longer than the input buffer/);
    assert.equal(ringolo.read(exports.ringolo_click(capacity, 0, 0)).error, undefined);
    assert.equal(ringolo.read(exports.ringolo_edit(capacity / 4, 0, 0, capacity / 4, 7)).error, undefined);
});

test('the buffer grows for a long paste, up to 16 MiB', async () => {
    const ringolo = await fresh();
    const { exports } = ringolo;
    const capacity = exports.ringolo_in_capacity();
    assert.notEqual(exports.ringolo_in_reserve(capacity + 1), 0);
    assert.equal(exports.ringolo_in_capacity(), capacity + 1);
    assert.notEqual(exports.ringolo_in_reserve(10), 0);
    assert.equal(exports.ringolo_in_capacity(), capacity + 1); // never shrinks
    assert.equal(exports.ringolo_in_reserve(2 ** 24 + 1), 0);
    assert.equal(exports.ringolo_in_capacity(), capacity + 1);
    // 2 ** 23 units fill 16 MiB exactly
    assert.throws(() => ringolo.edit('', 0, 0, 'x'.repeat(2 ** 23 + 1), 7), RangeError);
});

test('a paste longer than the first buffer is read whole', async () => {
    const ringolo = await fresh();
    // the last line break is 3000 bytes in: trimmed only when all of it is read
    assert.deepEqual(ringolo.edit('', 0, 0, '\n'.repeat(1500) + '12' + '\n'.repeat(1500), 7),
                     { text: '12', caret: 2 });
    // one character of 2001 code points
    const long = 'e' + '\u0301'.repeat(2000);
    assert.deepEqual(ringolo.edit('123456', 6, 6, long, 7), { text: '123456' + long, caret: 6 + long.length });
});

test('edits answer in UTF-16 positions', async () => {
    const ringolo = await fresh();
    // a span from past the end of an empty box, as the raw call takes it
    assert.deepEqual(ringolo.read(ringolo.exports.ringolo_edit(0, 1, 0, 0, 7)), { text: '', caret: 0 });
    const smiley = '\u{1F600}';
    const cases = [
        // text, from, to, inserted, expected text, caret
        ['123456', 0, 1, '1\n2', '123456', 1],
        [smiley + '1', 2, 2, '8', smiley + '81', 3],
        [smiley + '1', 1, 2, '', '1', 0], // half a pair goes with the other half
        [smiley + '1', 1, 1, '8', '81', 1],
        ['12', 2, 2, '\uDE00', '12', 2],
        ['1', -1, 1, '', '', 0],
        ['1', 1, 0, '', '1', 1],
        ['', 1, 0, '', '', 0],
        ['1', 3, 2, '2', '12', 2],
        ['1', 1, 1, '\0', '1', 1], // a NUL goes, as a Windows box cannot hold one
    ];
    for (const [text, from, to, inserted, after, caret] of cases)
        assert.deepEqual(ringolo.edit(text, from, to, inserted, 7), { text: after, caret },
                         JSON.stringify([text, from, to, inserted]));
});

// The count box's edits: only the ASCII digits of what is inserted, in UTF-16 units as the page
// counts, held to its limit; without the flag (the page's other boxes) everything else stays.
test('ringolo_edit with digits only', async () => {
    const ringolo = await fresh();
    const cases = [
        // text, from, to, inserted, limit, expected text, caret
        ['1', 1, 1, 'a2b3', 2, '12', 2],
        ['', 0, 0, '\u0662\uFF13 4\n', 2, '4', 1], // Arabic-Indic and full-width digits are not ASCII
        ['12', 0, 2, '\uD83D\uDE005', 2, '5', 1],
        ['12', 1, 1, '3', 2, '12', 1],
        ['7', 0, 1, '<b>9</b>', 2, '9', 1],
    ];
    for (const [text, from, to, inserted, limit, after, caret] of cases)
        assert.deepEqual(ringolo.edit(text, from, to, inserted, limit, true), { text: after, caret },
                         JSON.stringify([text, from, to, inserted]));
    assert.deepEqual(ringolo.edit('', 0, 0, 'a2', 7), { text: 'a2', caret: 2 });
});

// The "Meer" panel as the page will ask for it: the accepted texts, the series, the count box.
const more = (ringolo, texts, tolerance = 5) =>
    ringolo.read(ringolo.exports.ringolo_more(...ringolo.write(texts), tolerance));

test('the panel refuses a series or a tolerance the rules do not know', async () => {
    const ringolo = await fresh();
    for (const series of ['', 'e12', 'E13', 'E 12', 'E12 ', 'E1920', 'E12\0'])
        assert.match(more(ringolo, ['20', '2,1', '12', series, '1']).error, /series/, JSON.stringify(series));
    for (const tolerance of [0, 1, 2, 4, 6, 11, 2 ** 32 - 1])
        assert.match(more(ringolo, ['20', '2,1', '12', 'E12', '1'], tolerance).error, /tolerance/, `${tolerance}`);
    assert.equal(more(ringolo, ['20', '2,1', '12', 'E192', '1'], 10).error, undefined);
});

test('the panel refuses lengths past the input buffer', async () => {
    const ringolo = await fresh();
    const { exports } = ringolo;
    const capacity = exports.ringolo_in_capacity();
    for (const lengths of [[capacity, 0, 0, 0, 1], [0, 0, 0, 3, capacity - 2], [1, 1, 1, 3, 2 ** 32 - 1]])
        assert.match(ringolo.read(exports.ringolo_more(...lengths, 5)).error, /longer than the input buffer/,
                     `${lengths}`);
});

test('the panel is empty without accepted inputs or a count of 1 to 99', async () => {
    const ringolo = await fresh();
    const empty = (ledCount) => ({ ledCount, message: '', result: null });
    for (const count of ['', '0', '00', '100', '-1', ' 1', '1,'])
        assert.deepEqual(more(ringolo, ['20', '2,1', '12', 'E12', count]), empty(false), JSON.stringify(count));
    for (const texts of [['0', '2,1', '12'], ['20', '12', '12'], ['20', 'x', '12'], ['20', '2.1', '12']])
        assert.deepEqual(more(ringolo, [...texts, 'E12', '1']), empty(true), JSON.stringify(texts));
    // six LEDs of 2 V take all of 12 V: a sentence instead of results
    const tooLow = more(ringolo, ['20', '2', '12', 'E12', '6']);
    assert.equal(tooLow.result, null);
    assert.match(tooLow.message, /LEDs/);
    // five leave 2 V: 100 ohm
    assert.equal(more(ringolo, ['20', '2', '12', 'E12', '05']).result.exact, '100');
});
