// What the page benchmarks share: the median, and a copy of the site with a floor page beside
// it (what any page costs: one label, no font of its own, no module), so both come from one
// server.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const mid = sorted.length >> 1;
    return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// A scratch copy of `siteDir` with floor.html: `head` its extra head lines, `body` its label.
export function withFloor(siteDir, { head = '', body }) {
    const served = fs.mkdtempSync(path.join(os.tmpdir(), 'ringolo-bench-'));
    fs.cpSync(siteDir, served, { recursive: true });
    fs.writeFileSync(path.join(served, 'floor.html'), `<!doctype html>
<html lang="nl"><head><meta charset="utf-8">${head}<title>Floor</title></head>
<body>${body}
<script src="floor.js"></script></body></html>
`);
    // A script of its own: the server's policy allows no inline script.
    fs.writeFileSync(path.join(served, 'floor.js'), "requestAnimationFrame(() => performance.mark('ringolo-shown'));\n");
    return served;
}
