#pragma once

namespace nuvolar::components {
class Prompts;
}

namespace nuvolar::config {
struct LoadResult;
}

namespace nuvolar::app {

// Tells the user why a configuration load stopped, the same way for the
// Load command and for the load at start-up: a value that did not convert
// in the conversion's own words, a file that could not be read (or a
// configuration that could not be saved first) with the file's name. The
// stops the user chose (No, Cancel, a password not given) need no message.
void reportLoadFailure(components::Prompts& prompts, const config::LoadResult& result);

}  // namespace nuvolar::app
