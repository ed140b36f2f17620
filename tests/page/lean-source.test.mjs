// The scripts and style as the site serves them: comments and indentation out, every literal
// and every line break the grammar needs kept; what the reader cannot place stops the build.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { leanScript, leanStyle } from '../../src/web/page/lean-source.mjs';

const scripts = [
    ['comments and indentation go',
        'function f() {\n    // why\n\n    return 1; // trailing\n}\n',
        'function f() {\nreturn 1;\n}\n'],
    ['slashes in strings stay',
        "const u = 'http://x/*y*/', v = \"a // b\";\n",
        "const u = 'http://x/*y*/', v = \"a // b\";\n"],
    ['a string continued past its line stays whole',
        "const s = 'a\\\n    // b';\n",
        "const s = 'a\\\n    // b';\n"],
    ['template lines stay as written, nested ones too',
        'const t = `a\n    // not a comment\n  ${`b ${c} // d`}\n${ {e: 1}.e } /* f */`; // g\n',
        'const t = `a\n    // not a comment\n  ${`b ${c} // d`}\n${ {e: 1}.e } /* f */`;\n'],
    ['regular expressions keep their slashes and quotes',
        "if (/\\/\\/['`]/g.test(s) || /[/*]'/.test(s)) f(); // x\n",
        "if (/\\/\\/['`]/g.test(s) || /[/*]'/.test(s)) f();\n"],
    ['a regular expression after a keyword',
        "function f(s) {\n    return /'/.test(s); // x\n}\n",
        "function f(s) {\nreturn /'/.test(s);\n}\n"],
    ['a division is no regular expression',
        "const q = (a + b) / 2 / c[0], s = '//'; // half\n",
        "const q = (a + b) / 2 / c[0], s = '//';\n"],
    ['the line break before a comment line stays where a semicolon is inserted',
        'let a = b\n    // note\n++c\n',
        'let a = b\n++c\n'],
    ['a block comment over lines stays a line break',
        'function f() {\n    return /* a\n    b */ 1;\n}\n',
        'function f() {\nreturn\n1;\n}\n'],
];

test('scripts', async (t) => {
    for (const [name, source, lean] of scripts)
        await t.test(name, () => assert.equal(leanScript(source), lean));
    await t.test('a module', () =>
        assert.equal(leanScript('// why\nexport const a = 1; // x\n', { module: true }), 'export const a = 1;\n'));
});

const unreadable = [
    ['an unclosed string', "const s = 'a\n';\n", /unclosed string at line 1/],
    ['an unclosed template', 'const t = `a ${b}\n', /unclosed template/],
    ['an unclosed comment', 'a();\n/* b\n', /unclosed comment at line 2/],
    ['a slash it takes for a regular expression', 'a++ / 2;\n', /unclosed regular expression/],
    ['a script that no longer parses', 'const = 1;\n', SyntaxError],
];

test('what it cannot place stops the build', async (t) => {
    for (const [name, source, error] of unreadable)
        await t.test(name, () => assert.throws(() => leanScript(source), error));
});

const styles = [
    ['comments and indentation go',
        '.a {\n    /* why */\n\n    color: red; /* x */\n}\n',
        '.a {\ncolor: red;\n}\n'],
    ['a comment between two tokens keeps them apart',
        '.a { margin: 1px/**/2px; }\n',
        '.a { margin: 1px 2px; }\n'],
    ['strings keep what looks like comments',
        ".a::before { content: '/* no */'; background: url(\"a/*b\"); }\n",
        ".a::before { content: '/* no */'; background: url(\"a/*b\"); }\n"],
    ['descendant selectors over lines stay apart',
        '.a\n    .b { color: red; }\n',
        '.a\n.b { color: red; }\n'],
];

test('style', async (t) => {
    for (const [name, source, lean] of styles)
        await t.test(name, () => assert.equal(leanStyle(source), lean));
    await t.test('an unclosed comment', () => assert.throws(() => leanStyle('.a {}\n/* b\n'), /unclosed comment at line 2/));
});
