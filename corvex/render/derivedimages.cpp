/*
 * Finds and keeps derived images in MuPDF's store under reference-counted keys. A lookup takes a
 * key on the stack that holds no reference to its source; keeping an image makes a key on the heap
 * that does, and the last drop gives both back.
 */
#include "render/derivedimages.h"

#include <atomic>

#include "base/mufields.h"

namespace corvex {
namespace {

struct StoredKey {
  std::atomic<int> refs;
  DerivedImage key;
};

void DropStoredKey(fz_context* context, void* key) {
  auto* stored = static_cast<StoredKey*>(key);
  if (--stored->refs > 0) return;
  fz_drop_image_store_key(context, stored->key.source);
  delete stored;
}

// The store takes two keys whose hashes are alike for one.
constexpr fz_store_type kDerivedImage{
    .name = "derived image",
    .make_hash_key =
        [](fz_context*, fz_store_hash* hash, void* key) {
          // Every field of the key has to enter the hash. Kind is the lowest bit beside the
          // revision, so revision 3 gives 6 or 7, and the address of the space is split over two
          // ints.
          const DerivedImage& derived = static_cast<const StoredKey*>(key)->key;
          const auto space = reinterpret_cast<uintptr_t>(derived.space);
          MuSetHashKey(
              hash, derived.source, 2 * derived.revision + static_cast<int>(derived.kind),
              {derived.width, derived.height, static_cast<int>(space), static_cast<int>(space >> 32)});
          return 1;
        },
    .keep_key =
        [](fz_context*, void* key) {
          ++static_cast<StoredKey*>(key)->refs;
          return key;
        },
    .drop_key = DropStoredKey,
    .cmp_key = [](fz_context*, void* a, void* b) -> int {
      return static_cast<const StoredKey*>(a)->key != static_cast<const StoredKey*>(b)->key;
    },
    .format_key = [](fz_context*, char* text, size_t size, void*) { fz_strlcpy(text, "derived", size); },
    .needs_reap =
        [](fz_context*, void* key) {
          return static_cast<int>(MuIsOnlyInStore(static_cast<const StoredKey*>(key)->key.source));
        },
};

}  // namespace

MuImage FindDerived(const DerivedImage& key) {
  // The count starts at 1 for this function, so that balanced keeps and drops never reach the
  // delete in DropStoredKey.
  StoredKey wanted{{1}, key};
  return MuImage(static_cast<fz_image*>(Mu(fz_find_item, fz_drop_image_imp, &wanted, &kDerivedImage)));
}

MuImage KeepDerived(const DerivedImage& key, MuImage image, size_t size) {
  auto* stored = new StoredKey{{1}, key};
  stored->key.source = Mu(fz_keep_image_store_key, key.source);
  try {
    if (auto* earlier = static_cast<fz_image*>(Mu(fz_store_item, stored, image.get(), size, &kDerivedImage)))
      image.reset(earlier);
  } catch (const MuError&) {
    // It is only not kept.
  }
  // Gives up this function's own reference, whether or not the store took one.
  DropStoredKey(MuContext(), stored);
  return image;
}

}  // namespace corvex
