// The handle table, and the call that resolves handles and holds their documents.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace corvex {

using HandleId = int64_t;

// Whatever a handle can name. Resources are always made with std::make_shared.
class Resource : public std::enable_shared_from_this<Resource> {
 public:
  Resource() = default;
  // A copy is another object, with no handle yet.
  Resource(const Resource&) : enable_shared_from_this() {}
  Resource& operator=(const Resource&) { return *this; }
  virtual ~Resource();

  // Calls Hold on the documents that this works on, so that a flat function has their mutexes.
  virtual void Hold() const {}
  // Runs when the client destroys the handle; throwing refuses that.
  virtual void OnDestroy() {}
  // Told true before the destruction waits for the documents that this works on, so that long work on them
  // can stop rather than keep it waiting; false again only if it was refused.
  virtual void OnDestroying(bool /*destroying*/) {}

  // The handle of a resource that the client owns, until it destroys it.
  HandleId Give();
  // The handle of a resource that its owner only lends; it ends with the resource.
  HandleId Lend();
  // Takes the resource over from the client, whose handle is only lent from now on.
  void Disown();
  // Ends the handle at once.
  void Revoke();

  template <class T>
  std::shared_ptr<T> SharedAs() {
    return std::static_pointer_cast<T>(shared_from_this());
  }

 private:
  HandleId Enter(bool owned);

  std::atomic<HandleId> m_handle = 0;
};

// Null for an id that names nothing.
std::shared_ptr<Resource> FindResource(HandleId id);
// Whether the client owns what the id names.
bool IsGiven(HandleId id);

// One call of a flat function on this thread. Until it ends it keeps alive what its handles named,
// and holds the mutexes of their documents.
class Call {
 public:
  Call();
  ~Call();
  Call(const Call&) = delete;

  static void Keep(std::shared_ptr<const void> object);
  // Calls take their mutexes in order of address, so that they cannot deadlock: it waits for a mutex that
  // comes after all that the call holds, and for a busy one before some lets go of those that come after it.
  // The handles of a call's arguments are resolved before it begins, so only a document that its work finds
  // later can make it let go of one that it has begun to change (see Changing).
  static void Hold(const std::shared_ptr<std::recursive_mutex>& mutex);
  // Notes that the call has begun to change the document of this mutex; the gate of every change calls it.
  static void Changing(const std::recursive_mutex& mutex);

  // Makes the call fail with this message, even if its work takes the error for damage and carries on.
  static void Spoil(std::string_view message);
  static bool IsSpoiled();
  static void RequireUnspoiled();

  // Lets go of the call's mutexes for long work that touches no document. Such scopes may nest.
  class Unlocked {
   public:
    Unlocked();
    ~Unlocked();
    Unlocked(const Unlocked&) = delete;

   private:
    std::vector<std::shared_ptr<std::recursive_mutex>> m_released;
  };

 private:
  // Locks the mutexes from this index on, which are in order of address.
  void LockFrom(size_t first);
  void UnlockAll();

  Call* m_outer;
  std::vector<std::shared_ptr<const void>> m_kept;
  std::vector<std::shared_ptr<std::recursive_mutex>> m_mutexes;  // In order of address.
  std::vector<const std::recursive_mutex*> m_changing;
  std::string m_spoiled;
};

}  // namespace corvex
