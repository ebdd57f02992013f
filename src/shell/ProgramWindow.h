#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace orvane {

// A window of this program: a Form that remembers its place on the screen between runs
// under a key string (the program's name for most windows).
class ProgramWindow : public Form {
    Q_OBJECT
public:
    using Form::Form;

protected:
    // False when nothing was kept under the key yet.
    bool restoreLayout(const QString& key);
    void saveLayout(const QString& key);
};

} // namespace orvane
