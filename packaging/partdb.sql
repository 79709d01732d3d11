-- The catalogue of 配置清单 on the shop's own MariaDB server: the database partdb (gbk), its
-- thirteen tables and the read-only account root2. Run it as the server's administrator, with
-- the password the shop has chosen for root2 set first (docs/BACK-OFFICE.md):
--
--   sudo mariadb
--   SET @shop_password = 'the password the shop chose';
--   SOURCE /usr/share/peizhi/partdb.sql;
--
-- It can be run again: existing tables and their rows stay as they are, root2 gets the password
-- again and SELECT on partdb.* alone. Without @shop_password it stops before it changes anything.

DELIMITER //
BEGIN NOT ATOMIC
    IF COALESCE(@shop_password, '') = '' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
            'partdb.sql: first choose the password of root2: SET @shop_password = ''...'';';
    END IF;
END//
DELIMITER ;

CREATE DATABASE IF NOT EXISTS partdb CHARACTER SET gbk COLLATE gbk_chinese_ci;
USE partdb;

-- The nine part categories. The program reads mc (the part's name, the key it looks prices up
-- by) and dj (the price, shown as it stands; only its leading whole number counts toward the
-- total), pf in xk (the benchmark score shown after the graphics card's name) and tp in jx (the
-- case picture: the bytes of a PNG, JPEG, GIF or BMP file). Other columns (id here, or any the
-- shop adds) are ignored.
CREATE TABLE IF NOT EXISTS cpu (
    id INT AUTO_INCREMENT PRIMARY KEY,
    mc VARCHAR(100) NOT NULL,
    dj VARCHAR(16),
    KEY (mc)
) DEFAULT CHARSET = gbk;
CREATE TABLE IF NOT EXISTS srq LIKE cpu;
CREATE TABLE IF NOT EXISTS zb LIKE cpu;
CREATE TABLE IF NOT EXISTS nc LIKE cpu;
CREATE TABLE IF NOT EXISTS xsq LIKE cpu;
CREATE TABLE IF NOT EXISTS yp LIKE cpu;
CREATE TABLE IF NOT EXISTS dy LIKE cpu;
CREATE TABLE IF NOT EXISTS xk (
    id INT AUTO_INCREMENT PRIMARY KEY,
    mc VARCHAR(100) NOT NULL,
    dj VARCHAR(16),
    pf VARCHAR(16),
    KEY (mc)
) DEFAULT CHARSET = gbk;
CREATE TABLE IF NOT EXISTS jx (
    id INT AUTO_INCREMENT PRIMARY KEY,
    mc VARCHAR(100) NOT NULL,
    dj VARCHAR(16),
    tp MEDIUMBLOB,
    KEY (mc)
) DEFAULT CHARSET = gbk;

-- The four presets (txpzd 图形, bgpzd 办公, yxpzd 游戏, tjpzd 特价), one configuration a row in
-- the order the server returns them: dh its designation, one column per category with the part's
-- name as in that category's mc, and bz the remarks. The window opens on bgpzd's first row.
CREATE TABLE IF NOT EXISTS bgpzd (
    dh VARCHAR(40),
    cpu VARCHAR(120),
    srq VARCHAR(120),
    zb VARCHAR(120),
    nc VARCHAR(120),
    xk VARCHAR(120),
    xsq VARCHAR(120),
    yp VARCHAR(120),
    jx VARCHAR(120),
    dy VARCHAR(120),
    bz VARCHAR(255)
) DEFAULT CHARSET = gbk;
CREATE TABLE IF NOT EXISTS txpzd LIKE bgpzd;
CREATE TABLE IF NOT EXISTS yxpzd LIKE bgpzd;
CREATE TABLE IF NOT EXISTS tjpzd LIKE bgpzd;

-- The counter's account: it reads partdb and nothing else, from any address ('%'; name the
-- counters' network instead, e.g. 'root2'@'192.168.1.%', to admit only them).
SET @statement = CONCAT('CREATE USER IF NOT EXISTS ''root2''@''%'' IDENTIFIED BY ',
                        QUOTE(@shop_password));
PREPARE statement FROM @statement;
EXECUTE statement;
SET @statement = CONCAT('ALTER USER ''root2''@''%'' IDENTIFIED BY ', QUOTE(@shop_password));
PREPARE statement FROM @statement;
EXECUTE statement;
DEALLOCATE PREPARE statement;
SET @statement = NULL;
REVOKE ALL PRIVILEGES, GRANT OPTION FROM 'root2'@'%';
GRANT SELECT ON partdb.* TO 'root2'@'%';
SET @shop_password = NULL;
