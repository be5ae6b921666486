// Picking and entering the players' folder on Linux.
#include "platform/data_folder.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A variable that is set but empty counts as not set, so the choice falls through to the next one.
bool present(const char* value) {
    return value != nullptr && value[0] != 0;
}

// Whether the last enterDataFolder made the folder itself.
bool madeTheFolder = false;

// mkdir -p with mode 0700 for what it makes; parts that exist are left as they are.
bool makeFolders(const std::string& folder, std::string& problem) {
    madeTheFolder = false;
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        // Cuts at each slash and at the end: "/a/b" makes "/a", then "/a/b". Starting at 1 skips
        // the root's slash.
        if (at < folder.size() && folder[at] != '/') continue;
        std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) == 0) {
            // Only the last part counts, not a parent made on the way. For "/a/b/" the flag is set
            // at "/a/b", since only slashes follow, and the EEXIST for "/a/b/" leaves it set.
            madeTheFolder =
                at >= folder.size() || folder.find_first_not_of('/', at) == std::string::npos;
            continue;
        }
        // A plain file also gives EEXIST; enterDataFolder's stat catches one at the end of the
        // path.
        if (errno == EEXIST) continue;
        problem = std::string("cannot make ") + part + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
} // namespace

DataFolderChoice chooseDataFolder(bool here, const char* quorbDir, const char* xdgDataHome,
                                  const char* home) {
    if (here) return {"", true};
    if (present(quorbDir)) return {quorbDir, true};
    // A relative XDG_DATA_HOME is not valid and is ignored, as the base directory rules say.
    if (present(xdgDataHome) && xdgDataHome[0] == '/')
        return {std::string(xdgDataHome) + "/quorb", true, true};
    if (present(home) && home[0] == '/')
        return {std::string(home) + "/.local/share/quorb", true, true};
    return {"", false};
}

bool enterDataFolder(const std::string& folder, std::string& problem) {
    // An empty folder means staying in the current one.
    if (folder.empty()) return true;
    if (!makeFolders(folder, problem)) return false;
    struct stat status;
    // stat follows links, so a link to a folder is accepted.
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        problem = folder + " is not a folder";
        return false;
    }
    if (::chdir(folder.c_str()) != 0) {
        problem = std::string("cannot enter ") + folder + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// Call it after enterDataFolder has succeeded: it uses madeTheFolder from there and looks for the
// mark without putting choice.folder before it.
bool ownDataFolder(const DataFolderChoice& choice) {
    if (!choice.own || choice.folder.empty()) return false;
    // A folder that already existed is never marked here; it counts as ours only if it already
    // holds the mark.
    if (madeTheFolder) {
        int fd =
            ::open(OWN_FOLDER_MARK, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            static const char note[] = "Quorb made this folder for its players' files.\n";
            // A partly written note is removed, so the check below does not take it for a mark.
            bool written =
                ::write(fd, note, sizeof note - 1) == static_cast<ssize_t>(sizeof note - 1);
            ::close(fd);
            if (!written) ::unlink(OWN_FOLDER_MARK);
        }
    }
    // lstat does not follow a link, so a link under the mark's name does not count.
    struct stat mark;
    return ::lstat(OWN_FOLDER_MARK, &mark) == 0 && S_ISREG(mark.st_mode);
}
