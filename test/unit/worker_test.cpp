// The orders of events in a queue that messages cannot bring about at will.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "pagewright/msgqueue.h"

namespace velmora {
namespace {

// The kinds with which the viewer registers these two commands.
Request RequestFor(WorkerVar doc_id, int callback_id, const char* action = "GetCanvas") {
  const CommandKind kind =
      std::string_view(action) == "DeleteDocument" ? CommandKind::kDocDelete : CommandKind::kDrawing;
  // The id may be a number or a string. A string is read as hexadecimal, so "ab" names the
  // document that the queue's own calls take as 0xab.
  return {action, kind, {{"docId", doc_id}}, callback_id};
}

TEST(WorkerVar, SharesItsContentAndPrintsIt) {
  WorkerArray array;
  // The dictionary shares the array and does not copy it, so the elements set afterwards show in
  // its text. Index 1 is never set and prints as undefined.
  const WorkerDictionary dictionary{{"a", array}};
  array.set(2, 1e6);
  array.set(0, WorkerArrayBuffer(size_t{1}));
  EXPECT_EQ(dictionary.Stringify(), R"({"a": [[BUFFER_DATA], undefined, 1e+06]})");
  EXPECT_EQ(WorkerVar(-2.9).as_int(), -2);
  // A number beyond the range of int32_t gives INT32_MIN, whatever its sign here.
  EXPECT_EQ(WorkerVar(1e10).as_int(), INT32_MIN);
}

// Dropped buffers are lent again, whole or in parts, to buffers of other sizes.
TEST(WorkerArrayBuffer, ALentBufferIsItsOwnAndZerosAreZeros) {
  const auto fill = [](const WorkerArrayBuffer& buffer, uint8_t byte) {
    std::fill_n(buffer.data(), buffer.size(), byte);
  };
  const auto holds = [](const WorkerArrayBuffer& buffer, uint8_t byte) {
    return std::all_of(buffer.data(), buffer.data() + buffer.size(), [&](uint8_t at) { return at == byte; });
  };
  for (const size_t dropped : {size_t{1} << 20, size_t{24} << 20}) {
    // The temporary is dropped at the end of this statement, leaving memory full of nonzero bytes
    // to be lent again.
    fill(WorkerArrayBuffer::Uninitialized(dropped), 0xAB);
    std::vector<WorkerArrayBuffer> parts;
    for (int part = 0; part < 4; ++part) {
      // The four parts and the zeros below together need less than was dropped: for 1 MiB, 863454
      // + 131072 of 1048576 bytes. The odd step keeps their sizes from being round.
      parts.push_back(WorkerArrayBuffer::Uninitialized(dropped / 5 + part * 4099));
      fill(parts.back(), static_cast<uint8_t>(part));
    }
    const WorkerArrayBuffer zeros(dropped / 8);
    EXPECT_TRUE(holds(zeros, 0)) << dropped;
    for (int part = 0; part < 4; ++part) EXPECT_TRUE(holds(parts[part], static_cast<uint8_t>(part))) << part;
    // The parts, dropped, are lent again as one.
    parts.clear();
    const WorkerArrayBuffer whole = WorkerArrayBuffer::Uninitialized(dropped * 3 / 4);
    // The zeros are still held, so writing here would show in them if the two shared memory.
    fill(whole, 1);
    EXPECT_TRUE(holds(zeros, 0)) << dropped;
  }
  // Fresh buffers held at once, cut from the same huge pages, and zeros among them.
  std::vector<WorkerArrayBuffer> held;
  for (int index = 0; index < 40; ++index) {
    held.push_back(WorkerArrayBuffer::Uninitialized((size_t{172} << 10) + index * 4099));
    // The bytes run from 1 to 40, distinct and none of them zero, so an overlap with a neighbour
    // or with the zeros below would be seen.
    fill(held.back(), static_cast<uint8_t>(index + 1));
  }
  const WorkerArrayBuffer zeros(size_t{300} << 10);
  EXPECT_TRUE(holds(zeros, 0));
  for (int index = 0; index < 40; ++index)
    EXPECT_TRUE(holds(held[index], static_cast<uint8_t>(index + 1))) << index;
}

TEST(WorkerDictionary, KeepsTheOrderOfItsKeysAtAnySize) {
  for (const int count : {3, 7, 8, 9, 1000}) {
    WorkerDictionary dictionary;
    std::vector<std::string> expected;
    // Descending, so that a sorted order would show.
    for (int i = count; i > 0; --i) {
      expected.push_back("k" + std::to_string(i));
      dictionary.set(expected.back(), i);
    }
    // Setting the first key again must change its value and leave it in its place. That is why the
    // loop below skips index 0 when it compares numbers; with a count of 3, index 1 is k2 and
    // holds 3 - 1 = 2.
    dictionary.set("k" + std::to_string(count), "again");
    const WorkerArray keys = dictionary.keys();
    ASSERT_EQ(keys.size(), static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(keys.get(i).as_string(), expected[i]);
      if (i > 0) {
        EXPECT_EQ(dictionary.get(expected[i]).as_int(), count - i);
      }
    }
    EXPECT_EQ(dictionary.get(expected[0]).as_string(), "again");
    EXPECT_FALSE(dictionary.has("k0") || dictionary.has("k") || dictionary.has(""));
    EXPECT_TRUE(dictionary.get("k0").is_undefined());
  }
  // Of a key given twice, the last value counts but the first place is kept.
  const WorkerDictionary written{{"y", 1}, {"x", 2}, {"y", 3}};
  EXPECT_EQ(written.Stringify(), R"({"y": 3, "x": 2})");
}

TEST(MsgQueue, APageThatArrivesDuringTheGatesTestIsNotMissed) {
  MsgQueue queue;
  queue.Push(RequestFor("ab", 1));
  queue.Take(0);
  // Declared outside the lambda because a jthread joins when it is destroyed. Ending inside, it
  // would force the requeueing to finish before the test has returned.
  std::jthread download;
  EXPECT_TRUE(queue.ParkUnless(0, [&] {
    download = std::jthread([&] { queue.RequeueParked(0xab); });
    std::this_thread::yield();
    return false;
  }));
  // The requeueing may come before the request is parked. Were it missed then, the request would
  // stay parked and this call would find nothing to take.
  EXPECT_EQ(queue.Take(1).callback_id.as_int(), 1);
}

TEST(MsgQueue, CancelsByCallbackIdWhereverTheRequestIs) {
  MsgQueue queue;
  for (int id : {1, 2, 3, 4}) queue.Push(RequestFor("ab", id));
  queue.Take(0);
  queue.Take(1);
  queue.ParkUnless(1, [] { return false; });
  // At this point 1 runs on worker 0, 2 is parked and 3 still waits. The first gets its flag
  // raised, and the other two are dropped, so the requeueing below does not bring 2 back.
  for (int id : {1, 2, 3}) queue.CancelByCallbackId(id);
  queue.RequeueParked(0xab);
  queue.Push(RequestFor("ab", 5));
  EXPECT_TRUE(queue.cancel_flag(0));
  EXPECT_EQ(queue.Take(1).callback_id.as_int(), 4);
  EXPECT_EQ(queue.Take(0).callback_id.as_int(), 5);
  // Taking the next request clears the flag that the cancelled one left on this worker.
  EXPECT_FALSE(queue.cancel_flag(0));
}

TEST(MsgQueue, DeletingADocumentRefusesItsRequestsAndWaitsForTheRunningOne) {
  MsgQueue queue;
  queue.Push(RequestFor("ab", 1));
  queue.Take(0);
  queue.PushCheckDelete(RequestFor("ab", 2, "DeleteDocument"));
  // The flag goes up as soon as the deletion is pushed, before any worker has taken it.
  EXPECT_TRUE(queue.cancel_flag(0));
  queue.Take(1);
  queue.Push(RequestFor(17, 3));
  // Leading zeros and the case of the letters do not matter, so this is the document being
  // deleted, while the number 17 above is another one.
  queue.Push(RequestFor("00AB", 4));

  std::atomic<bool> done = false;
  std::jthread worker;
  queue.CancelDocument(0xab, [&](const Request& request) {
    EXPECT_EQ(request.callback_id.as_int(), 4);
    worker = std::jthread([&] {
      // Set before Done, which is what CancelDocument waits for. Had it returned without waiting,
      // the check below could find this still false.
      done = true;
      queue.Done(0);
    });
  });
  EXPECT_TRUE(done);
  EXPECT_EQ(queue.Take(0).callback_id.as_int(), 3);
}

TEST(MsgQueue, ARequestHandedOnIsWithdrawnCancelledAndWaitedForAsOneThatRuns) {
  MsgQueue queue;
  for (int id : {1, 2, 3}) queue.Push(RequestFor("ab", id));
  std::vector<MsgQueue::Detached*> handed;
  // Requests 1 and 2 are each taken, detached and done with by worker 0, which leaves them
  // unfinished in other hands.
  for (int times = 0; times < 2; ++times) {
    queue.Take(0);
    handed.push_back(&queue.Detach(0, 1));
    queue.Done(0);
  }
  // The worker is free for the next, which a withdrawal does not reach.
  EXPECT_EQ(queue.Take(0).callback_id.as_int(), 3);
  EXPECT_TRUE(queue.CancelByCallbackId(2));
  EXPECT_TRUE(handed[1]->withdrawn && handed[1]->cancel);
  EXPECT_FALSE(handed[0]->cancel || queue.cancel_flag(0));
  queue.Finish(*handed[1]);

  std::atomic<bool> finished = false;
  std::jthread painter([&] {
    while (!handed[0]->cancel) std::this_thread::yield();
    // A deletion is no withdrawal, and is answered.
    EXPECT_FALSE(handed[0]->withdrawn);
    finished = true;
    queue.Finish(*handed[0]);
  });
  std::jthread worker([&] {
    while (!queue.cancel_flag(0)) std::this_thread::yield();
    queue.Done(0);
  });
  // Returns only after the painter has finished request 1 and the worker is done with 3. Both
  // threads wait for their flags, which this call raises, and nothing is queued for the callback.
  queue.CancelDocument(0xab, [](const Request&) { ADD_FAILURE() << "none waits"; });
  EXPECT_TRUE(finished);
}

TEST(MsgQueue, HandsOnNoMoreThanItsBoundOfMemoryButAlwaysOne) {
  MsgQueue queue;
  for (int id : {1, 2}) queue.Push(RequestFor("ab", id));
  queue.Take(0);
  // Twice the bound is accepted because nothing else is handed on at the time.
  MsgQueue::Detached& large = queue.Detach(0, 2 * MsgQueue::kMostDetachedBytes);
  queue.Done(0);
  queue.Take(1);
  std::atomic<bool> finished = false;
  std::jthread painter([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    finished = true;
    queue.Finish(large);
  });
  // Detach has to wait here until the large one is finished. Without the wait it would return
  // during the painter's sleep, and the check below would fail.
  queue.Finish(queue.Detach(1, 1));
  EXPECT_TRUE(finished);
  EXPECT_TRUE(queue.Stop(std::chrono::milliseconds(0)));
}

TEST(MsgQueue, RequestsLockTheirDocumentsInTheOrderThatTheyWereTaken) {
  MsgQueue queue;
  for (int id : {1, 2}) queue.Push(RequestFor("ab", id));
  queue.Take(0);
  queue.Take(1);
  std::vector<int> order;
  std::mutex order_mutex;
  const auto note = [&](int step) {
    const std::lock_guard lock(order_mutex);
    order.push_back(step);
  };
  MsgQueue::Turn first(queue, 0);
  std::jthread second([&] {
    const MsgQueue::Turn turn(queue, 1);
    note(2);
  });
  // Gives the second thread time to write its 2 too early, should its Turn not wait for the first
  // to pass.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  note(1);
  first.Pass();
  second.join();
  EXPECT_EQ(order, (std::vector{1, 2}));
}

TEST(MsgQueue, ARequestThatTheWorkerWaitingAwakeLeavesWakesOneThatSleeps) {
  MsgQueue queue;
  std::atomic<int> taken = 0;
  std::atomic<bool> drawn = false;
  std::jthread sleeper([&] {
    queue.Take(1);
    ++taken;
  });
  // Long enough for it to stop waiting awake.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::jthread busy([&] {
    // Two requests and no more, after which this worker stays busy. Of the three pushed below, one
    // is therefore left for the sleeper, and the count reaches 3 only if that one is woken.
    for (int i = 0; i < 2; ++i) {
      queue.Take(0);
      ++taken;
    }
    while (!drawn) std::this_thread::yield();
  });
  queue.Push(RequestFor("ab", 1));
  while (taken < 1) std::this_thread::yield();
  // Meanwhile it waits awake for the next, for a tenth of a millisecond at least.
  for (const auto start = std::chrono::steady_clock::now();
       std::chrono::steady_clock::now() - start < std::chrono::microseconds(10);) {
  }
  for (int id : {2, 3}) queue.Push(RequestFor("ab", id));
  // Waits at most 500 * 10 milliseconds, so a wakeup that is missed fails the check instead of
  // hanging here.
  for (int wait = 0; wait < 500 && taken < 3; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(taken, 3);
  drawn = true;
  // So that a failure ends.
  queue.Push(RequestFor("ab", 4));
}

}  // namespace
}  // namespace velmora
