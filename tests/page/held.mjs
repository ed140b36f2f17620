// A server in front of the site that holds the module back until told, so a case can act on the
// page before the module has loaded; release({ broken: true }) lets it come broken. Everything
// else passes through unchanged. `moduleType`: the Content-Type the module comes with, as a host
// that does not know application/wasm sends it.
import http from 'node:http';

export async function holdingModule(siteUrl, { moduleType } = {}) {
    let release;
    const released = new Promise((resolve) => (release = resolve));
    const proxy = http.createServer(async (request, response) => {
        if (new URL(request.url, siteUrl).pathname.endsWith('.wasm') && (await released)?.broken) {
            // A module that arrives, but broken: it cannot compile.
            response.writeHead(200, { 'content-type': 'application/wasm' });
            return response.end(Buffer.from('\0asm broken'));
        }
        const upstream = await fetch(new URL(request.url.slice(1), siteUrl), { headers: { accept: request.headers.accept ?? '*/*' } });
        const headers = {};
        // fetch has undone any compression, so neither encoding nor length is passed on.
        for (const name of ['content-type', 'last-modified'])
            if (upstream.headers.has(name)) headers[name] = upstream.headers.get(name);
        if (moduleType && new URL(request.url, siteUrl).pathname.endsWith('.wasm')) headers['content-type'] = moduleType;
        response.writeHead(upstream.status, headers);
        response.end(Buffer.from(await upstream.arrayBuffer()));
    });
    await new Promise((resolve) => proxy.listen(0, '127.0.0.1', resolve));
    const origin = `http://127.0.0.1:${proxy.address().port}`;
    return {
        url: `${origin}/`,
        origin,
        release,
        stop: () => {
            release();
            proxy.closeAllConnections();
            return new Promise((resolve) => proxy.close(resolve));
        },
    };
}
