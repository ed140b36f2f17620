// Lighthouse against the served page: accessibility and best practices at full marks, on the
// desktop run (the window at its own size) and on the phone run (the flowing layout, where its
// audits of legible text and tap targets apply). Its performance figures are speed, measured by
// the benchmarks (bench/WebPagePhone.mjs), not here.
// Usage: node --test lighthouse.test.mjs   (RINGOLO_SITE: the built site folder)
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { lighthouse, shortfalls } from './lighthouse.mjs';
import { serve } from './site.mjs';

const runs = [
    { formFactor: 'desktop', categories: ['accessibility', 'best-practices'] },
    { formFactor: 'mobile', categories: ['accessibility', 'best-practices'] },
];

let server;
before(async () => {
    server = await serve(process.env.RINGOLO_SITE);
});
after(() => server?.stop());

for (const run of runs) {
    test(`Lighthouse, ${run.formFactor}`, () => {
        const report = lighthouse(server.url, run.formFactor, run.categories);
        for (const category of run.categories)
            assert.equal(report.categories[category].score, 1, `${category}: ${shortfalls(report, category).join('; ')}`);
    });
}
