/*
 * Collects mount points from QStorageInfo into volumes whose name and root are both the mount
 * point. It checks whether a volume is ready and can be listed, and finds the volume that holds a
 * folder by the longest root that contains it.
 */
#include "Volumes.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace shell {

namespace {

class SystemVolumes : public VolumeSource {
public:
    QList<Volume> volumes() const override {
        // "/" is put in first and the sort below starts after it, so "/" stays at index 0 even
        // when QStorageInfo reports it too. A mount point reported twice is kept once.
        QStringList roots{QStringLiteral("/")};
        for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
            const QString root = storage.rootPath();
            // Mounts of single files (containers bind some) are no places to browse.
            if (!roots.contains(root) && QFileInfo(root).isDir())
                roots.append(root);
        }
        std::sort(roots.begin() + 1, roots.end());
        QList<Volume> answer;
        for (const QString& root : roots)
            answer.append({root, root});
        return answer;
    }

    bool readable(const Volume& volume) const override {
        const QStorageInfo storage(volume.root);
        const QFileInfo root(volume.root);
        return storage.isValid() && storage.isReady() && root.isDir() && root.isReadable() &&
               root.isExecutable();
    }
};

// Root "/" holds every absolute path. Other roots match whole path parts only: "/mnt/a" holds
// "/mnt/a" and "/mnt/a/x" but not "/mnt/ab".
bool holds(const QString& root, const QString& folder) {
    if (root == QLatin1String("/"))
        return folder.startsWith(u'/');
    return folder == root || folder.startsWith(root + u'/');
}

} // namespace

std::shared_ptr<VolumeSource> systemVolumes() {
    return std::make_shared<SystemVolumes>();
}

int volumeHolding(const QList<Volume>& volumes, const QString& folder) {
    int best = -1;
    for (int i = 0; i < volumes.size(); ++i) {
        if (holds(volumes[i].root, folder) &&
            (best < 0 || volumes[i].root.size() > volumes[best].root.size()))
            best = i;
    }
    return best;
}

} // namespace shell
