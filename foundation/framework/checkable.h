#pragma once

namespace karvolin::framework {

// Anything with a check state (a list item, a menu entry, a row).
class ICheckable {
public:
    virtual ~ICheckable() = default;
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool value) = 0;
};

}  // namespace karvolin::framework
