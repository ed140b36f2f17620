// Keeps one release of the page, so that after one visit it loads and calculates offline. The
// build writes the version and the list: every file with the bytes it must have (Subresource
// Integrity), so a cut file, an error page or a file of another release is never kept. A
// release is kept whole or not at all: any file that fails fails the install, and the release
// before it keeps serving until a later visit tries again.
const VERSION = '__VERSION__';
const FILES = __FILES__;
// The window's faces, checked the same way but kept apart: the flowing layout (a phone's) never
// asks for them. Kept where the page had them, from the HTTP cache without a request, and
// otherwise once a page asks for them.
const FACES = __FACES__;

// Other apps, and other copies of the page in other folders of this origin, have caches of
// their own: this worker touches only those of its own name and scope.
const PREFIX = `ringolo ${self.registration.scope} `;
const CACHE = PREFIX + VERSION;

// A checked file. Hashed names never change, so the HTTP cache usually has the file the page
// has just loaded; if what it has is not the build's, once more from the server.
// index.html and the manifest keep their names: the HTTP cache must ask the server first.
async function fetchChecked([url, integrity], modes) {
    const hashed = /\.[0-9a-f]{12}\.\w+$/.test(url);
    let failure;
    for (const cache of modes ?? [hashed ? 'default' : 'no-cache', 'reload']) {
        try {
            // A request the HTTP cache alone may answer must stay on this origin.
            const mode = cache === 'only-if-cached' ? 'same-origin' : undefined;
            const response = await fetch(new Request(url, { integrity, cache, mode }));
            if (response.status !== 200) throw new Error(`${url}: ${response.status}`);
            // A cached redirect cannot answer a navigation; keep the file itself.
            return response.redirected
                ? new Response(await response.blob(), { headers: response.headers })
                : response;
        } catch (error) {
            failure = error;
        }
    }
    throw failure;
}

// Fetches every file first and writes the cache only then, so no partial release is kept: a
// write that fails (storage full) takes the cache it began with it. One it did not begin (this
// release's own, being refilled) it leaves as it was, so what it still holds keeps serving.
// A face the HTTP cache holds is kept with the release, one it does not hold is left out.
async function fill() {
    const responses = await Promise.all(FILES.map((file) => fetchChecked(file)));
    const faces = await Promise.all(FACES.map((face) => fetchChecked(face, ['only-if-cached']).catch(() => null)));
    const kept = [...FILES.map(([url], i) => [url, responses[i]]), ...FACES.map(([url], i) => [url, faces[i]])];
    const begun = !(await caches.has(CACHE));
    try {
        const cache = await caches.open(CACHE);
        await Promise.all(kept.filter(([, response]) => response).map(([url, response]) => cache.put(url, response)));
    } catch (error) {
        if (begun) await caches.delete(CACHE);
        throw error;
    }
}

// Whole: every file of the release; the faces are not needed for that.
async function complete() {
    if (!(await caches.has(CACHE))) return false;
    const keys = new Set((await (await caches.open(CACHE)).keys()).map((request) => request.url));
    return FILES.every(([url]) => keys.has(new URL(url, location).href));
}

// The browser may clear storage, or the cache may be deleted: fill it again, once at a time.
let refilling = null;
function refillIfLost() {
    refilling ??= complete()
        .then((whole) => whole || fill())
        .catch(() => {})
        .finally(() => (refilling = null));
    return refilling;
}

self.addEventListener('install', (event) => {
    event.waitUntil(fill().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(
        caches
            .keys()
            .then((names) =>
                Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE).map((n) => caches.delete(n))),
            )
            .then(() => self.clients.claim()),
    );
});

// The page itself answers for its folder and its index.html.
const page = new Set([self.registration.scope, self.registration.scope + 'index.html']);

const faces = new Map(FACES.map((face) => [new URL(face[0], location).href, face]));

// One lookup in this release's cache, which it neither opens nor creates. A face it lacks comes
// checked from the server and stays, if the release's cache is there.
async function answer(request, navigation) {
    const url = new URL(request.url);
    url.search = '';
    url.hash = '';
    const key = navigation && page.has(url.href) ? new URL('./', location).href : request;
    const cached = await caches.match(key, { cacheName: CACHE, ignoreSearch: true, ignoreVary: true });
    if (cached) return cached;
    const face = faces.get(url.href);
    if (!face) return fetch(request);
    try {
        const response = await fetchChecked(face);
        if (await caches.has(CACHE)) await (await caches.open(CACHE)).put(face[0], response.clone());
        return response;
    } catch {
        return fetch(request);
    }
}

self.addEventListener('fetch', (event) => {
    const { request } = event;
    if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
    const navigation = request.mode === 'navigate';
    event.respondWith(answer(request, navigation));
    if (navigation) event.waitUntil(refillIfLost());
});
