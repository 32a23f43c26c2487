#pragma once

#include "common/fixture.h"
#include "foundation/paths.h"
#include "foundation/tables.h"

namespace kvist::test {

// A data folder with its "Formularer" and a program folder, set in globals() for the life of the
// object and put back after it.
class LayoutMapper {
public:
    LayoutMapper()
        : m_data(globals().DataMappe), m_prog(globals().ProgramMappe), m_form(globals().FormularMappe) {
        globals().DataMappe = env.dataFolder();
        globals().ProgramMappe = env.root() + "program/";
        globals().FormularMappe = env.dataFolder() + "Formularer/";
        ForceFolder(globals().ProgramMappe);
        ForceFolder(globals().FormularMappe);
    }
    ~LayoutMapper() {
        globals().DataMappe = m_data;
        globals().ProgramMappe = m_prog;
        globals().FormularMappe = m_form;
    }
    LayoutMapper(const LayoutMapper&) = delete;
    LayoutMapper& operator=(const LayoutMapper&) = delete;

    QString formularer() const { return globals().FormularMappe; }
    QString program() const { return globals().ProgramMappe; }
    TempEnvironment env;

private:
    QString m_data, m_prog, m_form;
};

} // namespace kvist::test
