#pragma once
// In a browser the game's files live in memory, in a folder the page mirrors to its IndexedDB
// storage (Emscripten's IDBFS, mounted by the page before the game starts): what is not copied
// there is lost when the tab goes. Everywhere else files are on a disk already and this does
// nothing.

namespace Engine {

// Starts copying the written files to the browser's storage, after the writes that called it;
// several calls while a copy is under way make one more copy after it (the page's glue, pre.js).
void PersistWrittenFiles();

}  // namespace Engine
