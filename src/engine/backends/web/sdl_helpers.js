// Linked in front of the game's script (--pre-js): two helpers SDL's browser drivers call that this
// toolchain's runtime does not provide.

// Browsers keep a page's sound suspended until the player touches, clicks or types: the audio context
// is resumed at the first of those.
function autoResumeAudioContext(context) {
  const events = ['touchend', 'mouseup', 'keydown'];
  const resume = function() {
    if (context.state === 'suspended') context.resume();
    if (context.state !== 'suspended') {
      for (const name of events) document.removeEventListener(name, resume, true);
    }
  };
  for (const name of events) document.addEventListener(name, resume, true);
}

// Calls the compiled function at `pointer` of the function table (SDL's audio callback).
function dynCall(signature, pointer, args) {
  return wasmTable.get(pointer).apply(null, args || []);
}
