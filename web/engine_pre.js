// The engine's whole script inside one function, so that the page can hand its text to a Web
// Worker (a page opened from a file cannot load a worker's script from a file): the page calls
// it to get the engine's factory, and the worker's script begins with its text.
function telvanaEngineScript() {
