// The page's fixed data: the carriers' colours and dashes in the chart, the span's widest reach.

export const SVG_NAMESPACE = 'http://www.w3.org/2000/svg';

// One colour and one dash pattern per carrier, in the engine's carrier order.
export const COLOURS = ['#1f4e9c', '#b03a2e', '#1e7b45', '#7d3c98', '#9a6400', '#0f6f80'];
export const DASHES = ['', '7 3', '2 2', '9 3 2 3', '4 4', '1 3'];

// The widest span of the chart in minutes (the engine refuses a wider one).
export const SPAN_MAX_MINUTES = 10000;
