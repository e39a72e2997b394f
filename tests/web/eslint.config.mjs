// ESLint over the project's JavaScript: the page's modules (web/js/, run in the browser) and the
// browser tests and benchmark (run by Node). Run by the CTest test web_lint from the source tree:
//   tests/web/node_modules/.bin/eslint --config tests/web/eslint.config.mjs
import js from '@eslint/js';
import globals from 'globals';

export default [
  js.configs.recommended,
  {
    linterOptions: { reportUnusedDisableDirectives: 'error' },
    rules: {
      'no-var': 'error',
      'prefer-const': 'error',
      eqeqeq: 'error',
      'no-shadow': 'error',
    },
  },
  {
    files: ['web/js/**/*.js'],
    // The page's functions a screen long at most.
    rules: {
      'max-lines-per-function': ['error', { max: 60, skipBlankLines: true, skipComments: true }],
      'max-depth': ['error', 4],
    },
    languageOptions: {
      sourceType: 'module',
      // telvanaEngineScript: engine.js, loaded before the page's script, defines it.
      globals: { ...globals.browser, telvanaEngineScript: 'readonly' },
    },
  },
  {
    // The service worker's template: a classic worker script, its list of files written in at build time.
    files: ['web/service_worker.js'],
    languageOptions: { sourceType: 'script', globals: { ...globals.serviceworker } },
  },
  {
    files: ['tests/web/**/*.mjs', 'bench/web/**/*.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
  { ignores: ['tests/web/node_modules/', 'build*/'] },
];
