// The page's scripts and style as the site serves them: without the comments, indentation and
// blank lines that no browser needs, while the sources keep them. Debian's terser reprints the
// scripts from their syntax tree (no renaming, no rewriting) and clean-css writes the style
// without what a browser ignores; anything either cannot read stops the build.
import { createRequire } from 'node:module';

// From Debian's packages (node-terser, node-clean-css), found through NODE_PATH.
const require = createRequire(import.meta.url);
const { minify } = require('terser');
const CleanCSS = require('clean-css');

export async function leanScript(source, { module = false } = {}) {
    const { code } = await minify(source, { compress: false, mangle: false, module, format: { comments: false } });
    return `${code}\n`;
}

export function leanStyle(source) {
    const { styles, errors, warnings } = new CleanCSS({ level: 1 }).minify(source);
    if (errors.length > 0 || warnings.length > 0) throw new Error(`clean-css: ${[...errors, ...warnings].join('; ')}`);
    return `${styles}\n`;
}
