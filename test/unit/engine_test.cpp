// What the engine's core promises to the layers above it, and no message shows directly.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "base/iterator.h"
#include "sdf/entry.h"
#include "sdf/serve.h"

namespace corvex {
namespace {

// The object leaves through Serve, as the result of a served call does, so the handle comes from
// the same conversion. A null exception means success; on failure the expectation records it and
// the zeroed handle is returned.
template <class C>
C HandleOf(const Obj& obj) {
  C handle{};
  EXPECT_FALSE(Serve(&handle, [&] { return obj; }));
  return handle;
}

std::string Show(VLM_Obj handle) {
  const char* text = nullptr;
  const VLM_Exception error = Serve(&text, &Obj::Serialize, handle);
  return error ? error->message : text;
}

TEST(ObjHandles, StayWithTheirValuesAsTheContainerChanges) {
  const DocumentPtr doc = Document::Create();
  const Obj array = doc->Catalog().Put("A", Array{1, 2, Dict{{"K", true}}});
  const auto second = HandleOf<VLM_Obj>(array.At(1));
  array.Insert(0, Name("New"));
  // The insertion at 0 moved the element from index 1 to 2. It must keep its handle, which follows
  // the value and not the index.
  EXPECT_EQ(HandleOf<VLM_Obj>(array.At(2)), second);
  EXPECT_FALSE(Serve([](Obj& obj) { obj.Assign(0.1); }, second));
  EXPECT_EQ(array.At(2).AsNumber(), 0.1);

  // An erased value can still be assigned through its handle, but the 7 must not reach the array,
  // where the dictionary has moved up to index 2.
  array.EraseAt(2);
  EXPECT_FALSE(Serve([](Obj& obj) { obj.Assign(7); }, second));
  EXPECT_EQ(array.Serialize(), "[/New 1<</K true>>]");
}

TEST(ObjHandles, KeepTheirKindAndEndWithTheDocument) {
  DocumentPtr doc = Document::Create();
  const Obj stray = doc->Catalog();
  const auto page = HandleOf<VLM_Page>(stray);
  const auto obj = HandleOf<VLM_Obj>(stray);
  EXPECT_EQ(Show(reinterpret_cast<VLM_Obj>(page)),
            "Expected a handle of kind Obj, but got a handle of another kind");
  // The handle ends with the document, while the Obj held here can still be read but no longer
  // changed.
  doc.reset();
  EXPECT_EQ(Show(obj), "Expected a handle of kind Obj, but got a handle that is unknown or has ended");
  EXPECT_TRUE(stray["Type"].IsName("Catalog"));
  EXPECT_THROW(stray.Put("K", 1), Error);
}

TEST(Gate, SeesEveryChangeToWhatStandsInTheDocument) {
  const DocumentPtr doc = Document::Create();
  const Obj loose = doc->NewDirect(Dict{});
  const Obj inner = loose.Put("Inner", Array{});
  EXPECT_FALSE(doc->IsModified());
  // The array lies inside loose, so taking loose in would close a cycle.
  EXPECT_THROW(inner.PushBack(loose), Error);

  const Obj stream = doc->NewStream("data", {{"Loose", loose}});
  doc->MarkSaved();
  inner.PushBack(Text("Zażółć"));
  EXPECT_TRUE(doc->IsModified());
  // The array and the dictionary around it are direct, so the change is booked under the number of
  // the stream that holds them.
  EXPECT_EQ(doc->changed(), std::set{stream.number()});
  EXPECT_EQ(stream["Loose"]["Inner"].At(0).AsText(), "Zażółć");

  doc->Replace(stream.number(), stream.Clone());
  EXPECT_EQ(stream.StreamData(), "data");
  doc->Trailer().Put("K", 1);
  EXPECT_TRUE(doc->changed().contains(0));
}

TEST(Call, LeavesNoMutexHeldAfterNestedUnlocking) {
  const auto mutex = std::make_shared<std::recursive_mutex>();
  // A recursive mutex can be locked again by the thread that holds it, so the attempt has to come
  // from another thread.
  const auto is_free = [&] {
    return std::async(std::launch::async,
                      [&] { return std::unique_lock(*mutex, std::try_to_lock).owns_lock(); })
        .get();
  };
  {
    const Call call;
    Call::Hold(mutex);
    {
      const Call::Unlocked outer;
      { const Call::Unlocked inner; }
      // The end of the inner unlocking must not take the mutex back while the outer one lasts.
      EXPECT_TRUE(is_free());
    }
    EXPECT_FALSE(is_free());
  }
  EXPECT_TRUE(is_free());
}

// The two documents of a call are held in order of address: the call waits for the later one without letting
// go of the earlier, and two calls that name them in opposite orders neither deadlock nor overlap.
TEST(Call, HoldsTwoMutexesInOrderOfAddress) {
  auto first = std::make_shared<std::recursive_mutex>(), second = std::make_shared<std::recursive_mutex>();
  if (second.get() < first.get()) std::swap(first, second);
  std::promise<void> busy;
  auto first_was_free = std::async(std::launch::async, [&] {
    const std::unique_lock lock(*second);
    busy.set_value();
    // Long enough for the call below to be waiting for the second.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // By now the call below holds the first and waits for the second, so this attempt must fail.
    // It would succeed if Hold let go of the first while waiting.
    return std::unique_lock(*first, std::try_to_lock).owns_lock();
  });
  {
    const Call call;
    Call::Hold(first);
    busy.get_future().wait();
    Call::Hold(second);
  }
  EXPECT_FALSE(first_was_free.get());

  // Plain integers, guarded by nothing but the two mutexes. A count other than 1 on entry means
  // that both threads were inside at once.
  int inside = 0, overlaps = 0;
  const auto hold_both = [&](const auto& one, const auto& other) {
    for (int round = 0; round < 2000; ++round) {
      const Call call;
      Call::Hold(one);
      Call::Hold(other);
      overlaps += ++inside != 1;
      --inside;
    }
  };
  std::thread forwards(hold_both, first, second);
  hold_both(second, first);
  forwards.join();
  EXPECT_EQ(overlaps, 0);
}

TEST(Entries, ServeAsGettersAndSetters) {
  enum class Side { kLeft, kRight };
  constexpr EnumEntry<Side, 2> kSide{"Outer/Side", {"L", "R"}};
  // The 3 counts bits from 1, so the flag has the value 4, and setting it turns the 1 below into
  // 5.
  constexpr FlagEntry kThird{"Ff", 3};
  const DocumentPtr doc = Document::Create();
  const Obj dict = doc->NewIndirect(Dict{{"Ff", 1}});
  const auto annot = HandleOf<VLM_Annot>(dict);

  int32_t side = -1;
  EXPECT_TRUE(ServeSet(kSide, annot, 2));
  // The calls run from left to right as long as each returns null, so R is stored before the
  // getter reads back its index, 1.
  EXPECT_FALSE(ServeSet(kSide, annot, 1) || ServeGet(&side, kSide, annot) || ServeSet(kThird, annot, true));
  EXPECT_EQ(side, 1);
  EXPECT_EQ(dict.Serialize(), "<</Ff 5/Outer<</Side/R>>>>");
}

TEST(Serve, GivesSeveralResultsListsAndIterators) {
  const DocumentPtr doc = Document::Create();
  double x = 0;
  VLM_ObjList objs{};
  EXPECT_FALSE(Serve(std::tuple{&x, &objs}, [&] { return std::pair{2.5, std::vector{doc->Catalog()}}; }));
  EXPECT_EQ(x, 2.5);

  VLM_Iterator itr{};
  VLM_Obj current{};
  EXPECT_FALSE(Serve(
      &itr, [](const std::vector<Obj>& items) { return Iterate<VLM_Obj>(items); }, objs));
  EXPECT_TRUE(VLM_IteratorCurrent(itr, VLM_ITEM_INT, &current));
  EXPECT_FALSE(VLM_IteratorCurrent(itr, VLM_ITEM_HANDLE, &current));
  EXPECT_EQ(current, objs.items[0]);
  EXPECT_FALSE(VLM_IteratorDestroy(itr) || VLM_VectorDestroy(objs.owner));
  EXPECT_TRUE(VLM_IteratorDestroy(itr));
}

TEST(Serve, LocksTwoDocumentsInEitherOrderWithoutDeadlock) {
  const DocumentPtr a = Document::Create(), b = Document::Create();
  int rounds = 0;
  const auto work = [&](VLM_Obj first, VLM_Obj second) {
    // The counter is not atomic and relies on both documents being locked during the call.
    // Overlapping calls could lose increments and end below 2 * 20000 = 40000.
    for (int i = 0; i < 20000; ++i) Serve([&](const Obj&, const Obj&) { ++rounds; }, first, second);
  };
  const auto in_a = HandleOf<VLM_Obj>(a->Catalog()), in_b = HandleOf<VLM_Obj>(b->Catalog());
  std::thread other(work, in_a, in_b);
  work(in_b, in_a);
  other.join();
  EXPECT_EQ(rounds, 40000);
}

}  // namespace
}  // namespace corvex
