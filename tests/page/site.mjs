// Serves a built site on a free localhost port with the project's own server (Caddy with
// deploy/Caddyfile, as scripts/web does), and starts Debian's Chromium through playwright-core
// (never a downloaded browser).
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { listensOn } from './processes.mjs';

export const chromiumPath = '/usr/bin/chromium';
export const deployDir = fileURLToPath(new URL('../../deploy/', import.meta.url));

export function freePort() {
    return new Promise((resolve, reject) => {
        const probe = net.createServer();
        probe.on('error', reject);
        probe.listen(0, '127.0.0.1', () => {
            const { port } = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

// Until the port answers, or the server has ended.
// Until the server itself listens on the port: another test's server may answer there, when it
// took the port between the draw and this server's start (this one then ends).
async function answering(server, port, exited) {
    for (let i = 0; i < 200; i++) {
        if (exited.code !== undefined) throw Object.assign(new Error(`server ended with ${exited.code}: ${exited.log}`), { ended: true });
        if (listensOn(server.pid, port)) return;
        await new Promise((r) => setTimeout(r, 25));
    }
    throw new Error(`the server does not listen on port ${port}`);
}

// `start(port)` on the port asked for, or on a free one, drawn again while a server ends at once
// (its port was taken meanwhile).
export async function onPort(port, start) {
    if (port) return start(port);
    for (let attempt = 1; ; ++attempt) {
        try {
            return await start(await freePort());
        } catch (error) {
            if (!error.ended || attempt === 5) throw error;
        }
    }
}

// Starts `command` (a server of `siteDir` on `port`) and waits until it answers.
// `scratch`: the server's own folder, removed if it does not start.
export async function startServer(command, args, { port, env = {}, cwd, scratch } = {}) {
    const server = spawn(command, args, { stdio: ['ignore', 'ignore', 'pipe'], env: { ...process.env, ...env }, cwd });
    // A test or benchmark that fails half-way must not leave its server running.
    const orphaned = () => server.kill('SIGTERM');
    process.on('exit', orphaned);
    const exited = { log: '' };
    server.stderr.on('data', (chunk) => (exited.log = (exited.log + chunk).slice(-4000)));
    const stopped = new Promise((resolve) =>
        server.on('exit', (code, signal) => {
            exited.code = code ?? signal;
            process.off('exit', orphaned);
            resolve();
        }),
    );
    await answering(server, port, exited).catch(async (error) => {
        server.kill('SIGTERM');
        await stopped;
        if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
        throw error;
    });
    return {
        process: server,
        url: `http://127.0.0.1:${port}/`,
        origin: `http://127.0.0.1:${port}`,
        port,
        async stop() {
            if (exited.code === undefined) server.kill('SIGTERM');
            await stopped;
        },
    };
}

// Caddy on deploy/Caddyfile: no admin endpoint (several may run at once), its data and config
// in a scratch folder rather than the home directory.
// `address`: the site's address (by default plain HTTP on the port); `options`: global options.
export function serve(siteDir, { port, address, options = '' } = {}) {
    return onPort(port, (port) => caddy(siteDir, { port, address, options }));
}

async function caddy(siteDir, { port, address, options }) {
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'ringolo-caddy-'));
    const server = await startServer('caddy', ['run', '--adapter', 'caddyfile', '--config', path.join(deployDir, 'Caddyfile')], {
        scratch,
        port,
        env: {
            RINGOLO_ADDRESS: address ?? `http://127.0.0.1:${port}`,
            RINGOLO_CADDY_OPTIONS: options,
            RINGOLO_BIND: '127.0.0.1',
            RINGOLO_ROOT: path.resolve(siteDir),
            RINGOLO_CADDY_ADMIN: 'off',
            XDG_DATA_HOME: path.join(scratch, 'data'),
            XDG_CONFIG_HOME: path.join(scratch, 'config'),
        },
    });
    return {
        ...server,
        async stop() {
            await server.stop();
            fs.rmSync(scratch, { recursive: true, force: true });
        },
    };
}

const options = { executablePath: chromiumPath, args: ['--no-sandbox'] };

export function launch() {
    return chromium.launch(options);
}

// A browser with an ordinary profile in `profileDir`, where it would install web apps.
export function launchPersistent(profileDir) {
    return chromium.launchPersistentContext(profileDir, { ...options, locale: 'nl-NL' });
}

// Debian's nginx-light with deploy/nginx-ringolo.conf, unprivileged, in the foreground, under a
// scratch prefix: the other server a host may run, with the same headers. `http`: the http
// block's own lines (the servers); by default one plain server of `siteDir` on `port`.
export function serveNginx(siteDir, { port, http } = {}) {
    return onPort(port, (port) => nginx(siteDir, { port, http }));
}

async function nginx(siteDir, { port, http }) {
    const prefix = fs.mkdtempSync(path.join(os.tmpdir(), 'ringolo-nginx-'));
    // nginx opens its default log under the prefix before it reads the configuration.
    fs.mkdirSync(path.join(prefix, 'logs'));
    const temp = ['client_body', 'proxy', 'fastcgi', 'uwsgi', 'scgi'].map((n) => `    ${n}_temp_path ${path.join(prefix, n)};`);
    http ??= [
        '    server {',
        `        listen 127.0.0.1:${port};`,
        `        root ${path.resolve(siteDir)};`,
        `        include ${path.join(deployDir, 'nginx-ringolo.conf')};`,
        '    }',
    ];
    const conf = path.join(prefix, 'nginx.conf');
    fs.writeFileSync(
        conf,
        [
            'load_module /usr/lib/nginx/modules/ngx_http_brotli_static_module.so;',
            'daemon off;',
            'master_process off;',
            `pid ${path.join(prefix, 'nginx.pid')};`,
            'error_log stderr error;',
            'events { worker_connections 64; }',
            'http {',
            '    include /etc/nginx/mime.types;',
            '    default_type application/octet-stream;',
            '    access_log off;',
            ...temp,
            ...http,
            '}',
            '',
        ].join('\n'),
    );
    // What `nginx -t` says of it, before it runs.
    execFileSync('nginx', ['-t', '-q', '-p', prefix, '-c', conf], { stdio: ['ignore', 'ignore', 'pipe'] });
    const server = await startServer('nginx', ['-p', prefix, '-c', conf], { port, scratch: prefix });
    return {
        ...server,
        async stop() {
            await server.stop();
            fs.rmSync(prefix, { recursive: true, force: true });
        },
    };
}
