// The root object type, the doubly linked list and integer handles: what program-wide
// references are made of.
#pragma once

#include <cstddef>
#include <list>
#include <memory>

// Every platform object and every entity type of the program derives from this.
struct Object {
    virtual ~Object() = default;
};

// A doubly linked list of object references.
class TList : public Object {
  public:
    void AddLast(std::shared_ptr<Object> value) { items.push_back(std::move(value)); }
    std::size_t Count() const { return items.size(); }
    bool IsEmpty() const { return items.empty(); }

  private:
    std::list<std::shared_ptr<Object>> items;
};

// Returns 0 for no object; otherwise the next handle (1 for the first object given one),
// and keeps the object alive under it until the process ends.
int HandleFromObject(std::shared_ptr<Object> object);
