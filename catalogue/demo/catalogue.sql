-- The demo catalogue of the shop: nine category tables and four preset tables in partdb.
-- Written in UTF-8 and sent as utf8mb4; the tables keep their text as gbk, as the counter reads it.
-- Loaded by scripts/dbserver start --demo (the case pictures are added by make-catalogue).
-- Prices in yuan. A few names occur twice with different prices, as they do in a real price list.
SET NAMES utf8mb4;

DROP TABLE IF EXISTS cpu, srq, zb, nc, xk, xsq, yp, jx, dy, txpzd, bgpzd, yxpzd, tjpzd;

CREATE TABLE cpu (id INT AUTO_INCREMENT PRIMARY KEY, mc VARCHAR(100) NOT NULL, dj VARCHAR(16))
    DEFAULT CHARSET = gbk;
CREATE TABLE srq LIKE cpu;
CREATE TABLE zb LIKE cpu;
CREATE TABLE nc LIKE cpu;
CREATE TABLE xsq LIKE cpu;
CREATE TABLE yp LIKE cpu;
CREATE TABLE dy LIKE cpu;
CREATE TABLE xk (id INT AUTO_INCREMENT PRIMARY KEY, mc VARCHAR(100) NOT NULL, dj VARCHAR(16),
    pf INT) DEFAULT CHARSET = gbk;
CREATE TABLE jx (id INT AUTO_INCREMENT PRIMARY KEY, mc VARCHAR(100) NOT NULL, dj VARCHAR(16),
    tp MEDIUMBLOB) DEFAULT CHARSET = gbk;

CREATE TABLE bgpzd (dh VARCHAR(40), cpu VARCHAR(120), srq VARCHAR(120), zb VARCHAR(120),
    nc VARCHAR(120), xk VARCHAR(120), xsq VARCHAR(120), yp VARCHAR(120), jx VARCHAR(120),
    dy VARCHAR(120), bz VARCHAR(255)) DEFAULT CHARSET = gbk;
CREATE TABLE txpzd LIKE bgpzd;
CREATE TABLE yxpzd LIKE bgpzd;
CREATE TABLE tjpzd LIKE bgpzd;

INSERT INTO cpu (mc, dj) VALUES
    ('英特尔 酷睿 i3-12100F 盒装', '469'),
    ('英特尔 酷睿 i5-12400F 盒装', '749'),
    ('英特尔 酷睿 i5-12600KF 盒装', '1049'),
    ('英特尔 酷睿 i5-13400F 盒装', '999'),
    ('英特尔 酷睿 i5-14600KF 盒装', '1599'),
    ('英特尔 酷睿 i7-14700KF 盒装', '2499'),
    ('英特尔 酷睿 i9-14900K 盒装', '3899'),
    ('英特尔 酷睿 Ultra 5 245K 盒装', '1699'),
    ('英特尔 酷睿 Ultra 7 265K 盒装', '2399.5'),
    ('英特尔 酷睿 Ultra 9 285K 盒装', '4199'),
    ('AMD 锐龙5 5600 盒装', '549'),
    ('AMD 锐龙7 5700X3D 盒装', '1199'),
    ('AMD 锐龙5 7500F 散片', '799'),
    ('AMD 锐龙5 8600G 盒装', '1099'),
    ('AMD 锐龙5 9600X 盒装', '1399'),
    ('AMD 锐龙7 7800X3D 盒装', '2399'),
    ('AMD 锐龙7 9700X 盒装', '1999'),
    ('AMD 锐龙7 9800X3D 盒装', '3499'),
    ('AMD 锐龙9 9950X 盒装', '3999.9'),
    ('AMD 锐龙5 7500F 散片', '829');

INSERT INTO srq (mc, dj) VALUES
    ('利民 Peerless Assassin 120 SE 双塔风冷', '169'),
    ('利民 Phantom Spirit 120 SE 风冷', '189'),
    ('利民 Frozen Warframe 360 黑色 水冷', '429'),
    ('利民 AX120 R SE', '69'),
    ('九州风神 AK400 数显版', '139'),
    ('九州风神 AK620 数显版', '269'),
    ('九州风神 玄冰400 V5', '89'),
    ('酷冷至尊 T400 PRO', '99'),
    ('瓦尔基里 GL360 白色 水冷', '599'),
    ('华硕 ROG 龙神III 360 水冷', '2299'),
    ('恩杰 NZXT Kraken 360 RGB', '1499'),
    ('雅浚 E3 ARGB', '129'),
    ('超频三 东海X5', '79.9'),
    ('乔思伯 CR-1000 EVO ARGB', '79'),
    ('九州风神 AK400 数显版', '149');

INSERT INTO zb (mc, dj) VALUES
    ('华硕 PRIME B760M-K D4', '699'),
    ('华硕 TUF GAMING B760M-PLUS WIFI II D5 重炮手', '1199'),
    ('华硕 ROG STRIX B760-G GAMING WIFI D5 吹雪', '1499'),
    ('华硕 ROG STRIX Z790-A GAMING WIFI II 吹雪', '2699'),
    ('华硕 TUF GAMING B550M-PLUS WIFI II 重炮手', '899'),
    ('华硕 TUF GAMING B850M-PLUS WIFI 重炮手', '1499'),
    ('华硕 TUF GAMING B860M-PLUS WIFI 重炮手', '1299'),
    ('微星 PRO B760M-A WIFI DDR4', '899'),
    ('微星 MAG B760M MORTAR WIFI II 迫击炮', '1099'),
    ('微星 MAG B650M MORTAR WIFI 迫击炮', '1099'),
    ('微星 MAG X870 TOMAHAWK WIFI 战斧导弹', '2199'),
    ('微星 MAG Z890 TOMAHAWK WIFI 战斧导弹', '2599'),
    ('微星 B550M PRO-VDH WIFI', '599'),
    ('技嘉 B760M AORUS ELITE AX 小雕', '999'),
    ('技嘉 B650M AORUS ELITE AX ICE 冰雕', '1199'),
    ('技嘉 X870E AORUS MASTER 大雕', '3999'),
    ('华擎 B650M Pro RS WiFi', '899'),
    ('华擎 B760M-HDV/M.2 D4', '549'),
    ('铭瑄 MS-终结者 B760M D5 WIFI', '699'),
    ('七彩虹 CVN B650M GAMING FROZEN WIFI V3', '999');

INSERT INTO nc (mc, dj) VALUES
    ('金士顿 FURY Beast 野兽 DDR4 3200 16GB(8Gx2)', '269'),
    ('金士顿 FURY Beast 野兽 DDR5 6000 32GB(16Gx2)', '699'),
    ('芝奇 幻锋戟 Trident Z5 RGB DDR5 6400 32GB(16Gx2)', '899'),
    ('芝奇 焰光戟 DDR5 6000 C30 32GB(16Gx2)', '799'),
    ('光威 天策 DDR4 3200 16GB(8Gx2)', '199'),
    ('光威 龙武 DDR5 6000 32GB(16Gx2)', '599'),
    ('金百达 银爵 DDR4 3200 16GB(8Gx2)', '189'),
    ('金百达 刃 DDR5 6400 32GB(16Gx2) C32', '629'),
    ('英睿达 Crucial DDR5 5600 16GB 单条', '319'),
    ('威刚 XPG 龙耀 LANCER DDR5 6000 32GB(16Gx2)', '689'),
    ('海盗船 复仇者 Vengeance RGB DDR5 6400 32GB(16Gx2)', '999'),
    ('阿斯加特 女武神·瓦尔基里 DDR5 6800 48GB(24Gx2)', '1099'),
    ('宏碁掠夺者 Hermes 冰刃 DDR5 7200 32GB(16Gx2)', '899.5'),
    ('光威 天策 DDR4 3200 16GB(8Gx2)', '209');

-- pf: the card's 鲁大师 graphics score.
INSERT INTO xk (mc, dj, pf) VALUES
    ('影驰 GeForce RTX 3050 6G 大将', '1199', 215000),
    ('七彩虹 战斧 GeForce RTX 4060 DUO 8G', '2299', 402000),
    ('七彩虹 iGame GeForce RTX 4060 Ultra W OC 8G', '2499', 418000),
    ('华硕 DUAL GeForce RTX 4060 Ti O8G', '3099', 520000),
    ('微星 GeForce RTX 4070 SUPER 12G VENTUS 2X', '4599', 731000),
    ('技嘉 GeForce RTX 4070 Ti SUPER GAMING OC 16G', '6299', 858000),
    ('华硕 ROG STRIX GeForce RTX 4080 SUPER O16G', '9699', 1087000),
    ('七彩虹 iGame GeForce RTX 5060 Ti Ultra W OC 16G', '3699', 585000),
    ('微星 GeForce RTX 5070 12G 万图师', '4799', 782000),
    ('华硕 TUF GAMING GeForce RTX 5070 Ti 16G', '6999', 960000),
    ('索泰 GeForce RTX 5080 16G 天启', '8999', 1150000),
    ('技嘉 GeForce RTX 5090 D 32G 超级雕', '19999', 1720000),
    ('蓝宝石 Radeon RX 7600 8G 白金版', '1799', 368000),
    ('迪兰 Radeon RX 7800 XT 16G 恶魔', '3599', 702000),
    ('撼讯 Radeon RX 7900 XTX 24G 红魔', '6999', 1021000),
    ('蓝宝石 Radeon RX 9070 XT 16G 超白金', '5299.9', 935000),
    ('英特尔 锐炫 Arc B580 12G 限量版', '1899', 445000),
    ('七彩虹 战斧 GeForce RTX 4060 DUO 8G', '2249', 402000);

INSERT INTO xsq (mc, dj) VALUES
    ('AOC 24G4 23.8英寸 IPS 180Hz', '799'),
    ('AOC Q27G4 27英寸 2K 180Hz', '1199'),
    ('戴尔 U2724D 27英寸 2K IPS Black', '2599'),
    ('戴尔 SE2425H 23.8英寸 办公', '599'),
    ('LG 27GR95QE 27英寸 2K OLED 240Hz', '4999'),
    ('三星 玄龙骑士 G5 27英寸 2K 165Hz', '1399'),
    ('小米 Redmi A27Q 27英寸 2K', '699'),
    ('华硕 ROG XG27ACS 27英寸 2K 180Hz', '2199'),
    ('飞利浦 24E1N1100A 23.8英寸', '469'),
    ('明基 EW2790U 27英寸 4K', '2299'),
    ('泰坦军团 P27A2R 27英寸 2K 180Hz', '799'),
    ('HKC G27H2 27英寸 2K 180Hz', '899.5'),
    ('联想 ThinkVision T24i-30 23.8英寸', '999');

INSERT INTO yp (mc, dj) VALUES
    ('三星 990 PRO 1TB NVMe', '799'),
    ('三星 990 PRO 2TB NVMe', '1399'),
    ('西部数据 SN770 1TB NVMe', '449'),
    ('西部数据 SN850X 2TB NVMe', '1199'),
    ('致态 TiPlus7100 1TB NVMe', '469'),
    ('致态 TiPlus7100 2TB NVMe', '899'),
    ('金士顿 NV3 1TB NVMe', '399'),
    ('铠侠 RC20 1TB NVMe', '459'),
    ('宏碁掠夺者 GM7 2TB NVMe', '869'),
    ('爱国者 P7000Z 2TB NVMe', '949'),
    ('三星 870 EVO 1TB SATA', '599'),
    ('希捷 酷鱼 4TB 机械硬盘 ST4000DM004', '599'),
    ('西部数据 蓝盘 2TB 机械硬盘 WD20EZBX', '429.9'),
    ('致态 TiPlus7100 1TB NVMe', '489');

-- tp: filled in by make-catalogue from the pictures it draws; two cases have none.
INSERT INTO jx (mc, dj) VALUES
    ('联力 包豪斯 O11 VISION 黑色', '799'),
    ('联力 包豪斯 O11 Dynamic EVO 白色', '1099'),
    ('乔思伯 D31 MESH 黑色', '329'),
    ('乔思伯 TK-1 白色', '499'),
    ('先马 平头哥 M2 黑色', '169'),
    ('航嘉 GX760 黑色', '249'),
    ('追风者 NV5 黑色', '899'),
    ('分形工艺 North 胡桃木', '899'),
    ('酷冷至尊 MasterBox TD500 Mesh V2 白色', '449'),
    ('爱国者 YOGO K1 黑色', '269'),
    ('鑫谷 开元T3 黑色', '199'),
    ('恩杰 NZXT H5 Flow 白色', '599'),
    ('长城 阿基米德 5 黑色', '259'),
    ('几何未来 Model 5 粉色', '399'),
    ('安钛克 C8 白色', '699'),
    ('先马 平头哥 M2 黑色', '179');

INSERT INTO dy (mc, dj) VALUES
    ('长城 巨龙 G6 650W 金牌全模组', '399'),
    ('长城 X8 1000W 金牌 ATX3.1', '899'),
    ('海韵 FOCUS GX-850 ATX3.0', '899'),
    ('振华 LEADEX G 850W 金牌', '699'),
    ('安钛克 NE750 金牌全模组', '529'),
    ('航嘉 MVP K650 金牌', '349'),
    ('酷冷至尊 MWE 550 V2 铜牌', '279'),
    ('鑫谷 GM750 金牌全模组', '459'),
    ('华硕 ROG 雷神 III 1000W 白金', '1999'),
    ('先马 破冰 500W', '199'),
    ('海盗船 RM850x 金牌全模组', '969'),
    ('微星 MAG A850GL PCIE5 金牌', '649.9'),
    ('爱国者 电竞 750W 金牌', '359'),
    ('航嘉 MVP K650 金牌', '339');

-- Presets: one configuration per row. A part may carry its 鲁大师 score as name/鲁大师:score.
INSERT INTO txpzd VALUES
    ('A款·设计', '英特尔 酷睿 i7-14700KF 盒装', '利民 Frozen Warframe 360 黑色 水冷',
     '华硕 TUF GAMING B760M-PLUS WIFI II D5 重炮手', '芝奇 焰光戟 DDR5 6000 C30 32GB(16Gx2)',
     '微星 GeForce RTX 4070 SUPER 12G VENTUS 2X', '明基 EW2790U 27英寸 4K',
     '三星 990 PRO 2TB NVMe', '联力 包豪斯 O11 Dynamic EVO 白色', '海韵 FOCUS GX-850 ATX3.0',
     '平面设计、三维建模入门，4K 校色屏'),
    ('B款·渲染', 'AMD 锐龙9 9950X 盒装/鲁大师:2650000', '华硕 ROG 龙神III 360 水冷',
     '技嘉 X870E AORUS MASTER 大雕', '阿斯加特 女武神·瓦尔基里 DDR5 6800 48GB(24Gx2)',
     '技嘉 GeForce RTX 5090 D 32G 超级雕', '戴尔 U2724D 27英寸 2K IPS Black',
     '西部数据 SN850X 2TB NVMe', '追风者 NV5 黑色', '华硕 ROG 雷神 III 1000W 白金',
     '渲染工作站，16 核 32 线程，整机三年上门'),
    ('C款·剪辑', '英特尔 酷睿 Ultra 7 265K 盒装', '瓦尔基里 GL360 白色 水冷',
     '微星 MAG Z890 TOMAHAWK WIFI 战斧导弹',
     '海盗船 复仇者 Vengeance RGB DDR5 6400 32GB(16Gx2)',
     '华硕 TUF GAMING GeForce RTX 5070 Ti 16G', 'LG 27GR95QE 27英寸 2K OLED 240Hz',
     '三星 990 PRO 2TB NVMe/鲁大师:231000', '联力 包豪斯 O11 VISION 黑色',
     '长城 X8 1000W 金牌 ATX3.1', '4K 视频剪辑、调色'),
    ('D款·学生', '英特尔 酷睿 i5-13400F 盒装', '利民 Peerless Assassin 120 SE 双塔风冷',
     '技嘉 B760M AORUS ELITE AX 小雕', '光威 龙武 DDR5 6000 32GB(16Gx2)',
     '七彩虹 iGame GeForce RTX 5060 Ti Ultra W OC 16G', 'AOC Q27G4 27英寸 2K 180Hz',
     '致态 TiPlus7100 2TB NVMe', '乔思伯 TK-1 白色', '微星 MAG A850GL PCIE5 金牌',
     '设计专业学生入门，预算友好');

INSERT INTO bgpzd VALUES
    ('A款·商务', '英特尔 酷睿 i5-12400F 盒装', '九州风神 玄冰400 V5', '华硕 PRIME B760M-K D4',
     '金士顿 FURY Beast 野兽 DDR4 3200 16GB(8Gx2)', '影驰 GeForce RTX 3050 6G 大将',
     '戴尔 SE2425H 23.8英寸 办公', '西部数据 SN770 1TB NVMe', '航嘉 GX760 黑色',
     '航嘉 MVP K650 金牌', '双屏办公，财务软件、表格流畅'),
    ('B款·核显', 'AMD 锐龙5 8600G 盒装/鲁大师:780000', '利民 AX120 R SE',
     '华擎 B650M Pro RS WiFi', '光威 龙武 DDR5 6000 32GB(16Gx2)', '',
     '飞利浦 24E1N1100A 23.8英寸', '金士顿 NV3 1TB NVMe', '先马 平头哥 M2 黑色',
     '先马 破冰 500W', '核显办公，日常文档、网课、看剧足够'),
    ('C款·设计', '英特尔 酷睿 i5-13400F 盒装', '利民 Peerless Assassin 120 SE 双塔风冷',
     '微星 PRO B760M-A WIFI DDR4', '光威 天策 DDR4 3200 16GB(8Gx2)',
     '七彩虹 战斧 GeForce RTX 4060 DUO 8G', '戴尔 U2724D 27英寸 2K IPS Black',
     '致态 TiPlus7100 1TB NVMe', '鑫谷 开元T3 黑色', '长城 巨龙 G6 650W 金牌全模组',
     '平面设计、轻度剪辑，2K 专业屏'),
    ('D款·静音', 'AMD 锐龙5 7500F 散片', '利民 Phantom Spirit 120 SE 风冷',
     '技嘉 B650M AORUS ELITE AX ICE 冰雕', '金百达 刃 DDR5 6400 32GB(16Gx2) C32',
     '蓝宝石 Radeon RX 7600 8G 白金版', '小米 Redmi A27Q 27英寸 2K', '三星 990 PRO 1TB NVMe',
     '分形工艺 North 胡桃木', '安钛克 NE750 金牌全模组', '胡桃木面板，安静办公'),
    ('E款·经济', 'AMD 锐龙5 5600 盒装', '九州风神 玄冰400 V5', '微星 B550M PRO-VDH WIFI',
     '金百达 银爵 DDR4 3200 16GB(8Gx2)', '影驰 GeForce RTX 3050 6G 大将',
     '飞利浦 24E1N1100A 23.8英寸', '金士顿 NV3 1TB NVMe', '爱国者 YOGO K1 黑色',
     '酷冷至尊 MWE 550 V2 铜牌', '预算有限之选'),
    ('F款·多开', '英特尔 酷睿 i5-14600KF 盒装/鲁大师:1350000', '九州风神 AK620 数显版',
     '微星 MAG B760M MORTAR WIFI II 迫击炮', '金士顿 FURY Beast 野兽 DDR5 6000 32GB(16Gx2)',
     '影驰 GeForce RTX 3050 6G 大将', '联想 ThinkVision T24i-30 23.8英寸',
     '致态 TiPlus7100 2TB NVMe', '恩杰 NZXT H5 Flow 白色', '鑫谷 GM750 金牌全模组', NULL);

INSERT INTO yxpzd VALUES
    ('A款·电竞', 'AMD 锐龙7 7800X3D 盒装/鲁大师:1620000', '九州风神 AK620 数显版',
     '微星 MAG B650M MORTAR WIFI 迫击炮', '芝奇 幻锋戟 Trident Z5 RGB DDR5 6400 32GB(16Gx2)',
     '微星 GeForce RTX 5070 12G 万图师', '华硕 ROG XG27ACS 27英寸 2K 180Hz',
     '致态 TiPlus7100 1TB NVMe', '乔思伯 D31 MESH 黑色', '振华 LEADEX G 850W 金牌',
     '2K 高刷，网游大作全开'),
    ('B款·旗舰', 'AMD 锐龙7 9800X3D 盒装', '华硕 ROG 龙神III 360 水冷',
     '微星 MAG X870 TOMAHAWK WIFI 战斧导弹',
     '芝奇 幻锋戟 Trident Z5 RGB DDR5 6400 32GB(16Gx2)', '索泰 GeForce RTX 5080 16G 天启',
     'LG 27GR95QE 27英寸 2K OLED 240Hz', '三星 990 PRO 2TB NVMe', '联力 包豪斯 O11 VISION 黑色',
     '海盗船 RM850x 金牌全模组', '4K 光追全开，顶级电竞'),
    ('C款·主流', '英特尔 酷睿 i5-12600KF 盒装', '利民 Phantom Spirit 120 SE 风冷',
     '技嘉 B760M AORUS ELITE AX 小雕', '金士顿 FURY Beast 野兽 DDR5 6000 32GB(16Gx2)',
     '七彩虹 iGame GeForce RTX 4060 Ultra W OC 8G', 'AOC 24G4 23.8英寸 IPS 180Hz',
     '西部数据 SN770 1TB NVMe', '几何未来 Model 5 粉色', '长城 巨龙 G6 650W 金牌全模组',
     '1080P 高帧，粉色主题'),
    ('D款·A卡', 'AMD 锐龙5 9600X 盒装', '九州风神 AK400 数显版',
     '七彩虹 CVN B650M GAMING FROZEN WIFI V3', '光威 龙武 DDR5 6000 32GB(16Gx2)',
     '蓝宝石 Radeon RX 9070 XT 16G 超白金', '三星 玄龙骑士 G5 27英寸 2K 165Hz',
     '宏碁掠夺者 GM7 2TB NVMe', '恩杰 NZXT H5 Flow 白色', '鑫谷 GM750 金牌全模组',
     '全白海景房，A 卡信仰'),
    ('E款·性价比', 'AMD 锐龙7 5700X3D 盒装', '利民 Peerless Assassin 120 SE 双塔风冷',
     '华硕 TUF GAMING B550M-PLUS WIFI II 重炮手', '光威 天策 DDR4 3200 16GB(8Gx2)',
     '迪兰 Radeon RX 7800 XT 16G 恶魔', '泰坦军团 P27A2R 27英寸 2K 180Hz',
     '爱国者 P7000Z 2TB NVMe', '酷冷至尊 MasterBox TD500 Mesh V2 白色',
     '安钛克 NE750 金牌全模组', 'AM4 平台升级之选'),
    ('F款·新平台', '英特尔 酷睿 Ultra 5 245K 盒装', '雅浚 E3 ARGB',
     '华硕 TUF GAMING B860M-PLUS WIFI 重炮手', '金百达 刃 DDR5 6400 32GB(16Gx2) C32',
     '华硕 DUAL GeForce RTX 4060 Ti O8G', 'HKC G27H2 27英寸 2K 180Hz', '铠侠 RC20 1TB NVMe',
     '安钛克 C8 白色', '爱国者 电竞 750W 金牌', '英特尔新平台尝鲜');

INSERT INTO tjpzd VALUES
    ('特价一', '英特尔 酷睿 i3-12100F 盒装', '超频三 东海X5', '华擎 B760M-HDV/M.2 D4',
     '金百达 银爵 DDR4 3200 16GB(8Gx2)', '英特尔 锐炫 Arc B580 12G 限量版',
     '飞利浦 24E1N1100A 23.8英寸', '金士顿 NV3 1TB NVMe', '长城 阿基米德 5 黑色',
     '先马 破冰 500W', '清仓特价，送键鼠套装'),
    ('特价二', 'AMD 锐龙5 7500F 散片/鲁大师:1050000', '九州风神 AK400 数显版',
     '华擎 B650M Pro RS WiFi', '光威 龙武 DDR5 6000 32GB(16Gx2)',
     '七彩虹 战斧 GeForce RTX 4060 DUO 8G', '小米 Redmi A27Q 27英寸 2K',
     '致态 TiPlus7100 1TB NVMe', '先马 平头哥 M2 黑色', '航嘉 MVP K650 金牌',
     '限时特惠，数量有限'),
    ('特价三', '英特尔 酷睿 i5-12400F 盒装', '乔思伯 CR-1000 EVO ARGB',
     '铭瑄 MS-终结者 B760M D5 WIFI', '光威 龙武 DDR5 6000 32GB(16Gx2)',
     '影驰 GeForce RTX 3050 6G 大将', 'AOC 24G4 23.8英寸 IPS 180Hz',
     '西部数据 蓝盘 2TB 机械硬盘 WD20EZBX', '鑫谷 开元T3 黑色', '酷冷至尊 MWE 550 V2 铜牌',
     '学生党特价，加送 2TB 仓库盘');
