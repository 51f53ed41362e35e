// The site's worker: the first visit keeps every file of the build in a cache of its own, and
// later visits, with or without the network, are served from it. Each build is a new worker
// (FILES below, the files and their SHA-256, is written in when the site is built), and its
// cache is filled and checked whole before it takes over; the previous build's cache is then
// dropped. A page is never served a mixture of two builds, and the saves (IndexedDB) are not
// this worker's to touch.
'use strict';
const FILES = {}; // written in by scripts/web-site
const VERSION = 'unbuilt';
const CACHE = `voltlane-${VERSION}`;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

// One file as this build has it: a copy the browser's HTTP cache kept from another build fails
// the check and is fetched again from the server.
async function fetchChecked(path) {
  for (const mode of ['no-cache', 'reload']) {
    const reply = await fetch(new Request(path, { cache: mode }));
    if (!reply.ok) throw new Error(`${path}: ${reply.status}`);
    const body = await reply.clone().arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', body)) === FILES[path]) return reply;
  }
  throw new Error(`${path} on the server is not this build's`);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const replies = await Promise.all(Object.keys(FILES).map(async (path) => [path, await fetchChecked(path)]));
    // Only a complete, checked set goes in: a failed install leaves the previous build in charge.
    await caches.delete(CACHE);
    const cache = await caches.open(CACHE);
    await Promise.all(replies.map(([path, reply]) => cache.put(path, reply)));
    // With no earlier build in charge, or no page of one open, there is nobody to wait for.
    const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
    if (!self.registration.active || pages.length === 0) await self.skipWaiting();
  })());
});

// A page of an earlier build that has all its files asks for the switch (index.html).
self.addEventListener('message', (event) => {
  if (event.data === 'voltlane-take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('voltlane-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const scope = new URL(self.registration.scope);
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let path = url.pathname.slice(scope.pathname.length);
  if (request.mode === 'navigate' && path === '') path = 'index.html';
  if (!(path in FILES)) return;  // not part of the build (the automation scripts): the network's
  event.respondWith((async () => {
    const kept = await (await caches.open(CACHE)).match(path);
    return kept || fetch(request);
  })());
});
