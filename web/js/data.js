// The page's fixed data: the carriers' colours and dashes in the chart, the span's widest reach.

export const SVG_NAMESPACE = 'http://www.w3.org/2000/svg';

// One colour and one dash pattern per carrier, in the engine's carrier order.
export const COLOURS = ['#1f4e9c', '#b03a2e', '#1e7b45', '#7d3c98', '#9a6400', '#0f6f80'];
export const DASHES = ['', '7 3', '2 2', '9 3 2 3', '4 4', '1 3'];

// The widest span of the chart in minutes (the engine refuses a wider one).
export const SPAN_MAX_MINUTES = 10000;

// The longest call the page computes, in minutes: a month of 31 days. The desktop window
// computes any number; on the page a longer call, like a negative one, is a typing slip.
export const MINUTES_MAX = 44640;

// How long typing rests before its result is announced (and the span's is drawn), in ms.
export const TYPING_PAUSE_MS = 600;

// The widest span drawn at once on the page's own thread, in minutes; a wider one is worked out
// in a worker, so that the page keeps answering.
export const SPAN_AT_ONCE_MINUTES = 60;

// How long work may go on before the page shows that it is working, in ms.
export const PROGRESS_AFTER_MS = 500;
