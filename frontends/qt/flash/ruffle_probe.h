// The start-up check of the Linux front end: the Flash control can be made when the page and Ruffle's files
// lie in the web folder beside the executable. Any thread.
#pragma once

#include <QString>

#include "core/hosted/flash_control.h"

namespace orlune::qt {

class RuffleProbe : public orlune::IFlashControlProbe {
public:
    // webFolder: the folder the Flash views load their page from (FlashRuntime::DefaultWebFolder()).
    explicit RuffleProbe(QString webFolder) : webFolder_(std::move(webFolder)) {}

    // Throws orlune::Error naming the folder when a file of the page or of Ruffle is missing there.
    void CreateAndRelease() override;

private:
    QString webFolder_;
};

}  // namespace orlune::qt
