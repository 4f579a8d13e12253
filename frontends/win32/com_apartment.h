// One use of COM on the calling thread (CoInitializeEx, single-threaded apartment), ended by destruction
// when it was begun here. Not movable; lives on the thread that made it.
#pragma once

namespace orlune {

class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialized_ = false;
};

}  // namespace orlune
