/*
 * Turns the errno of a failed write into a Chinese sentence for the learner. Codes that mean the
 * same thing to a reader share one sentence, and any code not listed here is shown by its number.
 */
#include "WriteErrors.h"

#include "core/files/AtomicWrite.h"

#include <cerrno>

namespace kelvo::platform {

QString describeWriteError(int error) {
    switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("没有写入这个文件夹的权限");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("磁盘空间已满");
    case EROFS: return QStringLiteral("这个位置是只读的");
    case ENOENT: return QStringLiteral("文件夹不存在");
    case ENOTDIR:
    case EEXIST: return QStringLiteral("路径中有一个同名的文件挡住了文件夹");
    case ENAMETOOLONG: return QStringLiteral("文件名太长");
    case EIO: return QStringLiteral("磁盘读写出错");
    case files::kNotARegularFile:
        return QStringLiteral("这个路径不是普通文件（可能是设备、管道或文件夹），不会被覆盖");
    case ELOOP: return QStringLiteral("链接指向自己，形成了循环");
    default: return QStringLiteral("系统错误 %1").arg(error);
    }
}

} // namespace kelvo::platform
