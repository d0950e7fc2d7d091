#include "process/Memoria.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

// A large result freed and read again: its blocks come from the heap and
// stay there once freed, so the next reading takes them again instead of
// asking the system for fresh pages.
TEST(MemoriaTest, LoLiberadoDeUnResultadoGrandeSeQuedaParaElSiguiente) {
  Memoria::FijaUmbrales();
  constexpr size_t kBloque = 1024 * 1024;
  constexpr int kBloques = 24;
  const struct mallinfo2 antes = mallinfo2();
  {
    std::vector<std::unique_ptr<char[]>> bloques;
    for (int i = 0; i < kBloques; ++i) {
      bloques.push_back(std::make_unique<char[]>(kBloque));
      bloques.back()[kBloque - 1] = char(i);
    }
    // none of them mapped apart
    EXPECT_EQ(mallinfo2().hblkhd, antes.hblkhd);
  }
  // freed, the heap keeps them
  EXPECT_GE(mallinfo2().arena, antes.arena + kBloques * kBloque);
}

}  // namespace
