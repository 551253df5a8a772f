// In a page the whole of the module's memory is what the game holds: its heap grows, never shrinks.
#include "engine/platform/MemoryUse.h"

#include <emscripten/heap.h>
#include <malloc.h>

namespace hl {

size_t residentBytes() { return emscripten_get_heap_size(); }

size_t heapBytesInUse() { return size_t(mallinfo().uordblks); }

} // namespace hl
