// The lists that hold the contents of a lane: a doubly linked list in insertion order.
//
// Objects remove themselves from their lane's list during their own Update, that is while
// the lane is walking that very list. So removal during a walk only marks the element;
// it is unlinked once no walk is running any more. The walk holds its own reference to
// the element it hands out, so an object stays alive until its method has returned even
// when the list lets go of it.
#pragma once

#include <list>
#include <memory>

template <class T>
class TList {
 public:
  using Pointer = std::shared_ptr<T>;

  // Appends at the end; an element appended during a walk is still visited by it.
  void AddLast(Pointer object) {
    nodes_.push_back(Node{std::move(object), false});
    ++count_;
  }

  // Takes out the first element that is this very object; nothing happens if it is absent.
  void Remove(const T* object) {
    for (auto it = nodes_.begin(); it != nodes_.end(); ++it) {
      if (it->removed || it->object.get() != object) continue;
      --count_;
      if (walks_ > 0) {
        it->removed = true;
        it->object.reset();
      } else {
        nodes_.erase(it);
      }
      return;
    }
  }

  int Count() const { return count_; }

  // Calls visit(T&) for each element in order. The body may remove any element,
  // the visited one included, and may append.
  template <class Visit>
  void ForEach(Visit&& visit) {
    ++walks_;
    struct EndWalk {
      TList* list;
      ~EndWalk() {
        if (--list->walks_ == 0) list->nodes_.remove_if([](const Node& n) { return n.removed; });
      }
    } end_walk{this};
    for (auto it = nodes_.begin(); it != nodes_.end(); ++it) {
      if (it->removed) continue;
      Pointer keep = it->object;
      visit(*keep);
    }
  }

  // Read-only walk for code that changes nothing (state dumps, counting by kind).
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (const Node& node : nodes_) {
      if (!node.removed) visit(static_cast<const T&>(*node.object));
    }
  }

 private:
  struct Node {
    Pointer object;
    bool removed;
  };
  std::list<Node> nodes_;
  int count_ = 0;
  int walks_ = 0;
};
