#include "WriteErrors.h"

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
    default: return QStringLiteral("系统错误 %1").arg(error);
    }
}

} // namespace kelvo::platform
