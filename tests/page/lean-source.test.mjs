// The scripts and style as the site serves them: comments and indentation out, every literal
// kept as it reads; what cannot be read stops the build.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import vm from 'node:vm';
import { leanScript, leanStyle } from '../../src/web/page/lean-source.mjs';

const scripts = [
    ['comments go', 'function f() {\n    // why\n\n    return 1; /* trailing */\n}\n', ['why', 'trailing']],
    ['what only looks like a comment stays',
        "const u = 'http://x/*y*/', t = `a\n    // not a comment ${`b // c`}`, r = /\\/\\/['`]/g;\n", []],
    ['a line break that ends a statement keeps its meaning', 'let a = b\n    // note\n++c\n', ['note']],
];

test('scripts', async (t) => {
    for (const [name, source, gone] of scripts)
        await t.test(name, async () => {
            const lean = await leanScript(source);
            for (const word of gone) assert.ok(!lean.includes(word), `${word} left in ${lean}`);
            // The same program: the same syntax tree, whatever the spacing.
            assert.equal(await leanScript(lean), lean);
            const run = (code) => vm.runInNewContext(`${code}; [typeof u === 'undefined' ? 0 : u + t + r, typeof a === 'undefined' ? 0 : [a, c]]`, { b: 1, c: 2 });
            assert.equal(JSON.stringify(run(lean)), JSON.stringify(run(source)));
        });
    await t.test('a module', async () =>
        assert.equal(await leanScript('// why\nexport const a = 1; // x\n', { module: true }), 'export const a=1;\n'));
    await t.test('a script that does not parse stops the build', () => assert.rejects(leanScript('const = 1;\n')));
});

test('style', async (t) => {
    await t.test('comments go, strings stay', () =>
        assert.equal(leanStyle(".a::before {\n    /* why */\n    content: '/* no */';\n}\n"), ".a::before{content:'/* no */'}\n"));
    await t.test('descendant selectors over lines stay apart', () =>
        assert.equal(leanStyle('.a\n    .b { color: red; }\n'), '.a .b{color:red}\n'));
    for (const [name, source] of [['an unclosed comment', '.a {}\n/* b\n'], ['a brace too many', '.a { color: red; }}\n'], ['an empty property', '.a { color: ; }\n']])
        await t.test(`${name} stops the build`, () => assert.throws(() => leanStyle(source), /clean-css/));
});
