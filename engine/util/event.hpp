#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

// What a connection can ask of the event it came from, without knowing its arguments.
class EventHandlers {
 public:
  virtual ~EventHandlers() = default;
  virtual void Remove(std::uint64_t id) = 0;
  virtual bool Contains(std::uint64_t id) const = 0;
};

} // namespace detail

// Copyable handle to one handler of an event. Safe to use after the event is gone: it holds
// the event's handler list weakly.
class Connection {
 public:
  Connection() = default;

  void Disconnect() {
    if (auto handlers = handlers_.lock()) {
      handlers->Remove(id_);
    }
    handlers_.reset();
  }

  bool Connected() const {
    auto handlers = handlers_.lock();
    return handlers && handlers->Contains(id_);
  }

 private:
  template <class... Args>
  friend class Event;

  Connection(std::weak_ptr<detail::EventHandlers> handlers, std::uint64_t id)
      : handlers_(std::move(handlers)), id_(id) {}

  std::weak_ptr<detail::EventHandlers> handlers_;
  std::uint64_t id_ = 0;
};

// Owns a connection and ends it when it goes, so a member subscription ends with its holder.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection connection) : connection_(std::move(connection)) {}  // NOLINT: implicit on purpose
  ~ScopedConnection() { connection_.Disconnect(); }

  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ScopedConnection(ScopedConnection&& other) noexcept : connection_(other.Release()) {}
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      connection_.Disconnect();
      connection_ = other.Release();
    }
    return *this;
  }
  ScopedConnection& operator=(Connection connection) {
    connection_.Disconnect();
    connection_ = std::move(connection);
    return *this;
  }

  void Disconnect() { connection_.Disconnect(); }
  bool Connected() const { return connection_.Connected(); }
  // Gives up ownership without disconnecting.
  Connection Release() { return std::exchange(connection_, Connection()); }

 private:
  Connection connection_;
};

// Ordered, immediate multicast. Raise walks a snapshot taken when it starts: handlers added
// meanwhile wait for the next raise, and handlers removed meanwhile are skipped if not yet
// reached. An exception from a handler reaches the raiser and ends that raise.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : handlers_(std::make_shared<Handlers>()) {}
  ~Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  // Connections follow the handlers to the moved-to event; the moved-from one starts empty.
  Event(Event&& other) noexcept : handlers_(std::exchange(other.handlers_, std::make_shared<Handlers>())) {}
  Event& operator=(Event&& other) noexcept {
    if (this != &other) {
      handlers_ = std::exchange(other.handlers_, std::make_shared<Handlers>());
    }
    return *this;
  }

  Connection Add(Handler handler) {
    std::uint64_t id = handlers_->Append(std::move(handler));
    return Connection(handlers_, id);
  }

  // Does nothing for a handler of another event or one already removed.
  void Remove(const Connection& connection) {
    if (connection.handlers_.lock() == handlers_) {
      handlers_->Remove(connection.id_);
    }
  }

  void Raise(Args... args) {
    // Everything used below is held by the snapshot: a handler may even destroy this event.
    std::vector<std::shared_ptr<Slot>> snapshot = handlers_->slots;
    for (const auto& slot : snapshot) {
      if (slot->connected) {
        slot->handler(args...);
      }
    }
  }

  void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

  void Clear() { handlers_->RemoveAll(); }
  std::size_t Count() const { return handlers_->slots.size(); }
  bool empty() const { return handlers_->slots.empty(); }

 private:
  struct Slot {
    std::uint64_t id;
    Handler handler;
    bool connected = true;
  };

  struct Handlers final : detail::EventHandlers {
    std::vector<std::shared_ptr<Slot>> slots;
    std::uint64_t nextId = 1;

    Handlers() = default;
    Handlers(const Handlers&) = delete;
    Handlers& operator=(const Handlers&) = delete;
    // An event destroyed by one of its handlers skips the rest of that raise.
    ~Handlers() override { RemoveAll(); }

    std::uint64_t Append(Handler handler) {
      std::uint64_t id = nextId++;
      slots.push_back(std::make_shared<Slot>(Slot{id, std::move(handler)}));
      return id;
    }

    void Remove(std::uint64_t id) override {
      RemoveIf([id](const Slot& slot) { return slot.id == id; });
    }

    bool Contains(std::uint64_t id) const override {
      return std::any_of(slots.begin(), slots.end(), [id](const auto& slot) { return slot->id == id; });
    }

    void RemoveAll() {
      RemoveIf([](const Slot&) { return true; });
    }

    template <class Pred>
    void RemoveIf(Pred pred) {
      // Mark before erasing, so a raise in progress skips the handler.
      std::erase_if(slots, [&](const std::shared_ptr<Slot>& slot) {
        if (pred(*slot)) {
          slot->connected = false;
          return true;
        }
        return false;
      });
    }
  };

  std::shared_ptr<Handlers> handlers_;
};

} // namespace engine
