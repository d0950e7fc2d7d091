#include "process/Memoria.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

// A large result freed and read again: its blocks come from the heap and
// stay there once freed, so the next reading takes them again instead of
// asking the system for fresh pages. Told by the heap's own figures, so it
// holds whatever earlier tests left free in it.
TEST(MemoriaTest, LoLiberadoDeUnResultadoGrandeSeQuedaParaElSiguiente) {
  Memoria::FijaUmbrales();
  constexpr size_t kBloque = 1024 * 1024;
  constexpr int kBloques = 24;
  const size_t mapeados = mallinfo2().hblkhd;
  auto lee = [&] {
    std::vector<std::unique_ptr<char[]>> bloques;
    for (int i = 0; i < kBloques; ++i) {
      bloques.push_back(std::make_unique<char[]>(kBloque));
      bloques.back()[kBloque - 1] = char(i);
    }
    // none of them mapped apart
    EXPECT_EQ(mallinfo2().hblkhd, mapeados);
    return mallinfo2().arena;
  };
  const size_t conElPrimero = lee();
  // freed, the heap keeps them: not trimmed, and at least their bytes free
  const struct mallinfo2 liberado = mallinfo2();
  EXPECT_GE(liberado.arena, conElPrimero);
  EXPECT_GE(liberado.fordblks, kBloques * kBloque);
  // the next reading takes them again: the heap does not grow
  EXPECT_LE(lee(), liberado.arena);
}

}  // namespace
