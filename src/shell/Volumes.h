// The mounted volumes of the computer, as the folder picker's drive list shows them.
//
// A volume is named by its mount point ("/" first, then the others in name order). A volume is
// unreadable when it is not ready or its root folder cannot be listed; the check never waits on
// anything but the file system. Tests put a source of their own in place.
#pragma once

#include <QList>
#include <QString>
#include <memory>

namespace shell {

struct Volume {
    QString name; // as the drive list shows it
    QString root; // the folder a newly chosen volume opens at
};

class VolumeSource {
public:
    virtual ~VolumeSource() = default;
    virtual QList<Volume> volumes() const = 0;
    virtual bool readable(const Volume& volume) const = 0;
};

// The volumes the system has mounted.
std::shared_ptr<VolumeSource> systemVolumes();

// The volume of `volumes` that holds `folder` (the longest root that contains it); -1 for none.
int volumeHolding(const QList<Volume>& volumes, const QString& folder);

} // namespace shell
