#pragma once

// What the project timeline does with the checker's events while it checks its grid:
// the Action Area hands each event here instead of to the document box while the
// timeline is the current area.
class SpellGridClient
{
public:
    virtual ~SpellGridClient() = default;
    virtual void wordFlagged() = 0;
    virtual void textChecked() = 0;
    virtual void dialogAction(int code) = 0;
    virtual void checkEnded(int status) = 0;
};
