// What the definition update engine asks of the window that drives it.
//
// The engine holds the thread for the whole run; the host is how it shows progress and lets the
// event loop breathe. Every member has a do-nothing default, so tests implement only what they
// watch. The host never changes the engine's state except through DefinitionUpdate::requestStop,
// which it may call from inside yieldToEvents (a Cancel click handled in the nested loop).
#pragma once

#include <QString>

namespace dbupdate {

// One activity-log row as it is written and shown.
struct LogEntry {
    QString pathName;
    QString dbName;
    QString tableName;
    QString indexName;
    QString fieldName;
    QString action;
};

// The value labels of the "Now Processing" frame.
enum class NowProcessing { JobSite, Location, Database, Table };

class RunHost {
public:
    virtual ~RunHost() = default;

    // The start of a run, before anything is read: the window switches to its running state and,
    // when no job site is tagged, tags the selected one into slot 0.
    virtual void runStarting() {}
    // Lets pending events run (the Cancel click among them).
    virtual void yieldToEvents() {}
    // A "Now Processing" label's new text, to be repainted at once.
    virtual void showNowProcessing(NowProcessing, const QString&) {}
    // The record counter line ("Record:" n "of" count) shown or hidden, and its two values.
    virtual void showRecordCounter(bool) {}
    virtual void showRecordCount(const QString&) {}
    virtual void showRecordNumber(const QString&) {}
    // The live log: scroll the eight rows up by one, or write one row (0 to 7).
    virtual void scrollLiveLogUp() {}
    virtual void writeLiveLogRow(int, const LogEntry&) {}
    // The end of a run that reached its end steps (the end texts are shown already): the window
    // reopens ACTIVITYLOG, fills its activity-log list and shows Print. Not called when the run
    // itself failed.
    virtual void runEnded() {}
};

} // namespace dbupdate
