// A page served from a host names its web app manifest (installable: a phone's home screen, a
// desktop's app) and keeps its files with a service worker (sw.js, written at build time with
// this publication's cache), so that it opens offline after its first visit. From a file there
// is neither: a browser refuses to fetch the manifest there, and the page needs nothing beyond
// its folder.
export function keepOffline() {
  if (location.protocol === 'file:') return;
  const manifest = document.createElement('link');
  Object.assign(manifest, { rel: 'manifest', href: 'manifest.webmanifest' });
  document.head.append(manifest);
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch((error) => {
    // Without it the page works as ever, only not offline.
    console.warn('Telvana!: no offline use (' + error.message + ')');
  });
}
