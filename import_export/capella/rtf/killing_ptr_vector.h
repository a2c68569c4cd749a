#ifndef CV_RTF_KILLING_PTR_VECTOR_H
#define CV_RTF_KILLING_PTR_VECTOR_H

#include <cstddef>
#include <memory>
#include <vector>

namespace Cv::Rtf {

// A sequence of pointers that owns what they point to.
template<typename T>
class killing_ptr_vector
{
public:
    void push_back(std::unique_ptr<T> p) { _items.push_back(std::move(p)); }
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    T& operator[](std::size_t i) { return *_items[i]; }
    const T& operator[](std::size_t i) const { return *_items[i]; }

private:
    std::vector<std::unique_ptr<T>> _items;
};

}  // namespace Cv::Rtf

#endif
