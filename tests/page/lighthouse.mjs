// Runs the pinned Lighthouse on a served page with Debian's Chromium and returns its report.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromiumPath } from './site.mjs';

const cli = fileURLToPath(new URL('../../node_modules/lighthouse/cli/index.js', import.meta.url));

// formFactor: 'desktop' or 'mobile' (Lighthouse's own default, a throttled phone).
export function lighthouse(url, formFactor, categories) {
    const out = fs.mkdtempSync(path.join(os.tmpdir(), 'ringolo-lighthouse-'));
    try {
        execFileSync(process.execPath, [
            cli, url, '--quiet', '--output=json', `--output-path=${path.join(out, 'report.json')}`,
            `--only-categories=${categories.join(',')}`,
            ...(formFactor === 'desktop' ? ['--preset=desktop'] : []),
            '--chrome-flags=--headless=new --no-sandbox',
        ], { env: { ...process.env, CHROME_PATH: chromiumPath }, stdio: ['ignore', 'ignore', 'inherit'] });
        return JSON.parse(fs.readFileSync(path.join(out, 'report.json'), 'utf8'));
    } finally {
        fs.rmSync(out, { recursive: true, force: true });
    }
}

// The audits that cost a category points, for a failure message.
export function shortfalls(report, category) {
    return report.categories[category].auditRefs
        .filter((ref) => ref.weight > 0 && report.audits[ref.id].score !== null && report.audits[ref.id].score < 1)
        .map((ref) => `${ref.id}: ${report.audits[ref.id].title} ${report.audits[ref.id].displayValue ?? ''}`.trim());
}
