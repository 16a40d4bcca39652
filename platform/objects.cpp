// Handle table: objects kept alive for the whole process under small positive integers.
#include "platform/objects.h"

#include <vector>

namespace {
std::vector<std::shared_ptr<Object>>& handleTable() {
    static std::vector<std::shared_ptr<Object>> table;
    return table;
}
} // namespace

int HandleFromObject(std::shared_ptr<Object> object) {
    if (!object)
        return 0;
    handleTable().push_back(std::move(object));
    return static_cast<int>(handleTable().size());
}
