// Names of parameterised cases made from a "what" text: every character that is not a letter or digit
// becomes '_'.
#pragma once

#include <cctype>
#include <string>

namespace orlune::test {

struct NameFromWhat {
    template <typename Info>
    std::string operator()(const Info& p) const {
        std::string n = p.param.what;
        for (auto& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    }
};

}  // namespace orlune::test
