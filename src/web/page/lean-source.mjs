// The page's scripts and style as the site serves them: without their comments, indentation and
// blank lines, which no browser needs, while the sources keep them. Nothing else changes: every
// string, template, regular expression and token stays as written, and each line break between
// tokens stays a line break, so automatic semicolons fall where they fell. Whatever the reader
// cannot place for certain (a string or expression reaching past its line, an unclosed
// template or comment) stops the build instead of guessing.
import { execFileSync } from 'node:child_process';
import vm from 'node:vm';

// Words after which a slash begins a regular expression, not a division.
const beforeExpression = new Set(['return', 'typeof', 'instanceof', 'in', 'of', 'new', 'delete', 'void',
                                  'throw', 'case', 'do', 'else', 'yield', 'await']);
const wordChar = /[\w$]/;

export function leanScript(source, { module = false } = {}) {
    let out = '';
    let i = 0;
    let lineStart = true; // nothing but left-out blanks since the last line break in the output
    const templates = []; // open `${` of each template literal we are inside, as brace depths
    const fail = (what) => {
        throw new Error(`lean-source: ${what} at line ${source.slice(0, i).split('\n').length}`);
    };
    // The last significant token written decides what a slash is.
    const slashIsDivision = () => {
        const text = out.trimEnd();
        const last = text.at(-1);
        if (last === undefined) return false;
        if (last === ')' || last === ']') return true;
        if (!wordChar.test(last)) return false;
        const word = text.match(/[\w$]+$/)[0];
        return !beforeExpression.has(word);
    };
    const emit = (text) => {
        out += text;
        lineStart = false;
    };
    // Copies a quoted string or a regular expression up to its closing `end`; neither may reach
    // past its line (a backslash before the break continues a string).
    const copyLiteral = (end, regex) => {
        const from = i++;
        let inClass = false;
        for (;;) {
            const c = source[i];
            if (c === undefined || c === '\n' || c === '\r') fail(regex ? 'an unclosed regular expression' : 'an unclosed string');
            if (c === '\\') i += 2;
            else {
                i++;
                if (regex && c === '[') inClass = true;
                else if (regex && c === ']') inClass = false;
                else if (c === end && !inClass) break;
            }
        }
        if (regex) while (wordChar.test(source[i] ?? '')) i++; // flags
        emit(source.slice(from, i));
    };
    // Copies template text up to its closing backtick or its next `${`.
    const copyTemplate = () => {
        const from = i;
        for (;;) {
            const c = source[i];
            if (c === undefined) fail('an unclosed template');
            if (c === '\\') i += 2;
            else if (c === '`') {
                i++;
                templates.pop();
                break;
            } else if (c === '$' && source[i + 1] === '{') {
                i += 2;
                break;
            } else i++;
        }
        emit(source.slice(from, i));
    };

    while (i < source.length) {
        const c = source[i];
        const next = source[i + 1];
        if (c === '\n') {
            if (!lineStart) out = out.trimEnd() + '\n';
            lineStart = true;
            i++;
        } else if (c === ' ' || c === '\t' || c === '\r') {
            if (!lineStart) out += c;
            i++;
        } else if (c === '/' && next === '/') {
            while (i < source.length && source[i] !== '\n') i++;
        } else if (c === '/' && next === '*') {
            const end = source.indexOf('*/', i + 2);
            if (end < 0) fail('an unclosed comment');
            // A comment that holds a line break is one, to the grammar.
            const broken = source.slice(i, end).includes('\n');
            i = end + 2;
            if (broken && !lineStart) {
                out = out.trimEnd() + '\n';
                lineStart = true;
            } else if (!lineStart) out += ' ';
        } else if (c === '"' || c === "'") copyLiteral(c, false);
        else if (c === '/' && !slashIsDivision()) copyLiteral('/', true);
        else if (c === '`') {
            templates.push(0);
            emit(c);
            i++;
            copyTemplate();
        } else if (c === '{' && templates.length > 0) {
            templates[templates.length - 1]++;
            emit(c);
            i++;
        } else if (c === '}' && templates.length > 0 && templates.at(-1) === 0) {
            emit(c);
            i++;
            copyTemplate();
        } else {
            if (c === '}' && templates.length > 0) templates[templates.length - 1]--;
            emit(c);
            i++;
        }
    }
    if (templates.length > 0) fail('an unclosed template');
    out = out.trimEnd() + '\n';
    // What is served must still be a script the engine reads.
    if (module) execFileSync(process.execPath, ['--check', '--input-type=module', '-'], { input: out, stdio: ['pipe', 'ignore', 'inherit'] });
    else new vm.Script(out);
    return out;
}

export function leanStyle(source) {
    let out = '';
    let i = 0;
    let lineStart = true;
    const fail = (what) => {
        throw new Error(`lean-source: ${what} at line ${source.slice(0, i).split('\n').length}`);
    };
    while (i < source.length) {
        const c = source[i];
        if (c === '\n') {
            if (!lineStart) out = out.trimEnd() + '\n';
            lineStart = true;
            i++;
        } else if (c === ' ' || c === '\t' || c === '\r') {
            if (!lineStart) out += c;
            i++;
        } else if (c === '/' && source[i + 1] === '*') {
            const end = source.indexOf('*/', i + 2);
            if (end < 0) fail('an unclosed comment');
            i = end + 2;
            // A comment between two tokens keeps them apart.
            if (!lineStart && !/\s/.test(out.at(-1)) && !/\s/.test(source[i] ?? ' ')) out += ' ';
        } else if (c === '"' || c === "'") {
            const from = i++;
            for (;;) {
                const d = source[i];
                if (d === undefined || d === '\n') fail('an unclosed string');
                i += d === '\\' ? 2 : 1;
                if (d === c) break;
            }
            out += source.slice(from, i);
            lineStart = false;
        } else {
            out += c;
            lineStart = false;
            i++;
        }
    }
    return out.trimEnd() + '\n';
}
